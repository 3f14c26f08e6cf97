#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class TextLabel;

// Shows the current wave number in currentWaveText and the wave's threshold in nextWaveText. Each label is
// authored with "[value]", or with a term of the strings whose text has it ("HUD/Wave" = "Wave [value]"); a wave
// label authored without the placeholder shows the bare number.
class CurrentWaveUI : public Component {
 public:
  // Scene-set.
  Ref<TextLabel> currentWaveText;
  Ref<TextLabel> nextWaveText;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The authored texts, translated on the first frame (the game's strings reach the component through the
  // controller, which may not be there when it wakes).
  void TranslateTemplates();

  std::string currentWaveTextOriginal_;
  std::string nextWaveTextOriginal_;
  bool translated_ = false;
};

}  // namespace gf
