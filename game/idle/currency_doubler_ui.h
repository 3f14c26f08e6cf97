#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/services/date_time.h"

namespace gf {

class Button;
class GameController;
class SceneObject;
class TextLabel;
class TweenManager;

// The currency doubler: for CurrencyBoostSettings.Duration seconds after a rewarded ad watched to the end, every
// ball strike earns CurrencyMultiplier times its points. It owns the offer button (shown once the shop has
// unlocked and while an ad is ready), the "mm:ss" countdown and the effect shown while the boost runs, and
// GameController::CurrencyBoostActive, which it writes first thing every frame (so the flag turns false the
// frame after the boost's last). The time left is saved every frame; a game closed during a boost takes it up
// again when it opens within a minute of the boost's start.
//
// When a boost ends, an end animation ("Doubler_End", endDelay seconds) plays and this component's own object
// hides; its frame stops until the next boost shows it again. So the offer button must not lie under this
// object, or it could never be pressed again.
class CurrencyDoublerUI : public Component {
 public:
  static constexpr std::string_view SAVEKEY_BOOST_TIME_REMAINING = "boostTimeRemaining";  // float seconds
  static constexpr std::string_view SAVEKEY_BOOST_TIME_STARTED = "boostTimeStarted";      // trusted-clock time
  static constexpr std::string_view kEndTween = "Doubler_End";
  static constexpr std::string_view kCompletedEvent = "RewardedVideos:Complete:CurrencyBoost";
  static constexpr std::string_view kStartCue = "CurrencyBoost";

  // Scene-set.
  GameController* gameController = nullptr;
  Ref<TweenManager> tweens;
  Ref<Button> rewardedButton;  // its press calls OnPress
  Ref<TextLabel> timerText;
  Ref<SceneObject> currencyDoublerFX;  // shown while the boost runs
  Ref<SceneObject> timerParent;        // the countdown's holder, shown while the boost runs
  Ref<SceneObject> videoIcon;          // the ad icon on the offer, shown while no boost runs
  float endDelay = 0;                  // seconds of the end animation (scaled time)

  // Seconds of boost left, and whether the boost runs.
  float timer = 0;
  bool isPlaying = false;

  // The offer's press: asks for a rewarded ad, and starts the boost once it was watched to the end. Ignored while
  // a boost runs.
  void OnPress();
  DateTime GetCurrentTime() const;

 protected:
  // Takes up a boost an earlier game left running.
  void Start() override;
  void Update() override;

 private:
  void BeginBoost();
  Routine PlayEndAnimation();
  void SetRewardedInteractable(bool interactable);

  RoutineHandle endAnimation_;
};

}  // namespace gf
