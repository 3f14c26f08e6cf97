#pragma once

#include "engine/core/component.h"

namespace gf {

class SystemTrustedClock;

// Writes the trusted clock's time to the save folder when the application goes to the background or quits, so
// the next start measures the time away from the moment the player left, not from the clock's last periodic save.
class LastTimeKeeper final : public Component {
 public:
  // Borrowed; the clock outlives the scene.
  SystemTrustedClock* clock = nullptr;

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace gf
