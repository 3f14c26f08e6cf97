#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"

namespace gf {

class Button;
class ParticleEffect;
class SceneObject;
class TextLabel;

// The popup that pays the time away: it shows the reward and its double, and offers to collect it once or, for
// a rewarded video watched to the end, twice; then it plays its closing animation and hides. It is the only
// place where offline earnings reach the balance, and it keeps nothing saved: a reward not collected before the
// game closes is gone. Initialised by the offline earnings, never by the restart sequence itself. Its own
// object stays active (its closing routines run on it): root is the popup.
class IdlePopupUI : public GameBehaviour {
 public:
  static constexpr std::string_view kPanelName = "IdlePopupUI";
  static constexpr std::string_view kShownEvent = "RewardedVideos:Shown:IdleDoubler";
  static constexpr std::string_view kCompletedEvent = "RewardedVideos:Complete:IdleDoubler";

  // Scene-set.
  Ref<SceneObject> root;
  std::vector<Ref<Button>> buttons;  // collect and double: all interactable or none
  Ref<TextLabel> earningText;        // its authored text is the template with "[value]"
  Ref<TextLabel> doubleRewardText;   // likewise, on the double button
  Ref<ParticleEffect> collectParticles;
  Ref<ParticleEffect> rewardedCollectParticles;
  float closeTimeSeconds = 0.25f;  // scaled seconds between the closing tween and hiding
  float closeDelay = 2;            // scaled seconds between the collect effects and the closing tween
  float doublerTextDelay = 0.33f;  // scaled seconds before the reward text shows the doubled amount

  std::string originalEarningText;
  std::string originalDoubleRewardText;

  bool IsOpen() const;
  // The reward on offer (meaningful while open).
  const BigValue& Earnings() const { return earnings_; }

  // Opens the popup with this reward; on an open popup it replaces the reward and offers both choices again.
  void SetReward(const BigValue& earnings);
  // The collect button: pays the reward once.
  void Accept();
  // The double button: a rewarded video; watched to the end it pays twice the reward, otherwise both choices
  // are offered again and nothing is paid.
  void AcceptRewarded();

 protected:
  // Hides the popup and keeps the authored texts (the first time: later they hold a reward).
  void OnInitialize() override;

 private:
  Routine AnimateAccept();
  Routine AnimateAcceptRewarded();
  void OnRewardedAnswer(int request, bool watched);
  void CreditOnce(const BigValue& amount);
  void SetInteractable(bool interactable);
  void Show(bool shown);
  Routine Close();
  void RestartTween(std::string_view id) const;
  void PlayCue(std::string_view cue) const;
  void SendEvent(std::string_view eventId) const;

  BigValue earnings_;
  // The rewarded request whose answer may still pay (0: none). A collect, a newer request or a restart forgets
  // it, so a late or superseded answer pays nothing and re-enables nothing.
  int pendingAd_ = 0;
  int lastAdRequest_ = 0;
  RoutineHandle closing_;
};

}  // namespace gf
