#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class BallEmitter;
class Button;
class GameController;
class SceneObject;
class TextLabel;
class TweenAnimation;

// The on-screen offer of the turret frenzy. It shows from wave 3 on while no frenzy and no cooldown runs and a
// rewarded ad is ready; a press goes through the ad loading screen and starts the frenzy once the ad was watched
// to the end. During a frenzy it shows the time left as "mm:ss"; after every frenzy a cooldown of FrenzyCooldown
// seconds keeps it hidden. The cooldown's end is saved on the trusted clock, so closing and reopening the game
// does not offer the next frenzy early.
class FrenzyButtonUI : public Component {
 public:
  // The trusted-clock time at which the running cooldown ends; removed when it has ended.
  static constexpr std::string_view SAVEKEY_COOLDOWN_END = "frenzyCooldownEnd";
  static constexpr std::string_view kLastSecondsTween = "Frenzy_LastSeconds";
  static constexpr std::string_view kCompletedEvent = "RewardedVideos:Complete:Frenzy";
  static constexpr int kFirstWave = 3;

  // Scene-set.
  Ref<SceneObject> visualRoot;  // the visible button, shown and hidden as a whole
  Ref<BallEmitter> ballEmitter;
  Ref<TextLabel> timerText;              // its object is shown only during a frenzy
  Ref<TweenAnimation> lastSecondsTween;  // no rule reads it
  Ref<Button> button;                    // its press calls StartFrenzy

  bool IsCooldown() const { return isCooldown_; }
  float CooldownRemaining() const { return timer_; }

  void UpdateState();
  // The button press: hides the button and asks for a rewarded ad.
  void StartFrenzy();
  void OnCooldownStart();
  void OnCooldownEnd();
  void ResetTimer();

 protected:
  void Start() override;
  void Update() override;

 private:
  static GameController* Controller();
  void SetVisible(bool visible);
  // Takes up a cooldown that an earlier game left running.
  void ResumeSavedCooldown();
  void SaveCooldownEnd(float seconds) const;

  float timer_ = 0;
  bool isCooldown_ = false;
  Connection frenzyEnd_;
  Connection click_;
};

}  // namespace gf
