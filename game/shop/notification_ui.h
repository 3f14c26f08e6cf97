#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class GameController;
class TweenManager;

// The short notice that a purchase failed because the board has no free cell. Show brings it up with its
// "Notification" tween and keeps it for ShowDuration seconds (NotificationSettings); then the tween plays
// backwards and hides it, while the object stays active. Showing it again while it is up only restarts the
// count and the sound.
class NotificationUI : public Component {
 public:
  GameController* gameController = nullptr;
  Ref<TweenManager> tweens;
  // Seconds the notice stays up; 0 or less while it is not up.
  float timer = 0;

  void Show();

 protected:
  void Update() override;
};

}  // namespace gf
