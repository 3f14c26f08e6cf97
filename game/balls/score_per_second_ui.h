#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"

namespace gf {

class Image;
class SceneObject;
class Slider;
class TextLabel;
class TweenManager;

// The earnings bar under the balance: its maximum is the wave's threshold and its fill eases toward the current
// one-second earnings, never past the threshold; the rate text ("[value]/s") shows the same value, and the
// background grows as the bar fills. When the wave completes the bar shows full, flashes and shines, and its text
// takes the filled font; the next wave reverses that look.
class ScorePerSecondUI : public GameBehaviour {
 public:
  static constexpr std::string_view kColorSwitchTween = "Earnings_ColorSwitch";
  static constexpr std::string_view kShineTween = "Earnings_Shine";

  // Scene-set.
  Ref<Slider> slider;
  Ref<TextLabel> counterText;  // authored with "[value]"
  Ref<Image> fillImage;        // no rule reads it
  Ref<SceneObject> background;
  std::string barFilledFont;
  float animationSpeed = 0.5f;  // seconds of the bar tween
  Ease easeType = Ease::OutQuad;
  float scaleTo = 1.1f;
  float scaleAnimationSpeed = 0.5f;

  // The value the text shows.
  const BigValue& ShownValue() const { return bigValue_; }

  // The bar's maximum becomes the current threshold; a completed wave's look is reversed.
  void ResetUI();
  void OnWaveCompleted();

 protected:
  void OnInitialize() override;
  void Update() override;

 private:
  TweenManager* Tweens() const;

  std::string baseCounterText_;
  std::string normalFont_;
  bool fontCaptured_ = false;
  BigValue bigValue_;
  Tween barTween_;
  Tween scaleTween_;
  float barTarget_ = -1;
  float scaleTarget_ = -1;
  Connection waveCompleted_;
  Connection waveFinished_;
};

}  // namespace gf
