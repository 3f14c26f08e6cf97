#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class TextLabel;

// Shows the current wave number and, in nextWaveText (authored with "[value]"), the wave's threshold.
class CurrentWaveUI : public Component {
 public:
  // Scene-set.
  Ref<TextLabel> currentWaveText;
  Ref<TextLabel> nextWaveText;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string nextWaveTextOriginal_;
};

}  // namespace gf
