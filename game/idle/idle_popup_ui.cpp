/*
 * Runs the popup that pays a reward for time away, once or doubled after a video. Initialising
 * must come before the first reward, since it stores the label templates that SetReward fills.
 * Either button then leads to an immediate credit and a closing routine that only animates and
 * hides. The reward, the pending request number and the closing handle are shared by these paths,
 * and a new reward or a restart resets the last two.
 */
#include "game/idle/idle_popup_ui.h"

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/services/text_template.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_loader_ui.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/core/ui_controller.h"

namespace gf {

namespace {

void SetText(const Ref<TextLabel>& label, std::string text) {
  if (TextLabel* target = label.Get()) target->text = std::move(text);
}

void Play(const Ref<ParticleEffect>& particles) {
  if (ParticleEffect* effect = particles.Get()) effect->Play();
}

}  // namespace

void IdlePopupUI::OnInitialize() {
  // A restart ends a closing still under way and forgets a rewarded answer still to come.
  StopAllRoutines();
  closing_ = {};
  pendingAd_ = 0;
  if (const TextLabel* label = earningText.Get(); label && originalEarningText.empty())
    originalEarningText = label->text;
  if (const TextLabel* label = doubleRewardText.Get(); label && originalDoubleRewardText.empty())
    originalDoubleRewardText = label->text;
  Show(false);
}

// A missing root counts as closed.
bool IdlePopupUI::IsOpen() const {
  const SceneObject* popup = root.Get();
  return popup && popup->ActiveSelf();
}

void IdlePopupUI::SetReward(const BigValue& earnings) {
  SendEvent(kShownEvent);
  // A closing still under way would hide the new reward before the player could take it.
  if (IsRunning(closing_)) StopRoutine(closing_);
  pendingAd_ = 0;
  Show(true);
  earnings_ = earnings;
  SetInteractable(true);
  RestartTween("Idle_Appear");
  // Filled from the stored template, because the label itself may hold an earlier reward with no
  // placeholder left.
  SetText(earningText, FillValue(originalEarningText, earnings_.ValueString()));
  SetText(doubleRewardText, FillValue(originalDoubleRewardText, (earnings_ * BigValue(2.0)).ValueString()));
  PlayCue("PopupToggle");
}

void IdlePopupUI::Accept() {
  // Switched off first, since a second Accept would credit the reward again.
  SetInteractable(false);
  pendingAd_ = 0;
  closing_ = StartRoutine(AnimateAccept());
  // Paid now rather than at the end of the routine, so a restart or new reward that stops the
  // animation cannot lose the payment.
  CreditOnce(earnings_);
  PlayCue("Earning");
}

void IdlePopupUI::AcceptRewarded() {
  SetInteractable(false);
  RestartTween("UI_RewardedClick");
  AdLoaderUI* loader = gameController()->AdLoaderUI;
  // The counter is never reset, so numbers are not reused. If request 1 is dropped by a new reward
  // and the next press makes request 2, a late answer to 1 fails the comparison and pays nothing.
  const int request = ++lastAdRequest_;
  // Set before the loader is called, so that even an answer given during that call matches.
  pendingAd_ = request;
  if (!loader) {
    // No loader counts as an unwatched video: both choices come back.
    OnRewardedAnswer(request, false);
    return;
  }
  const Ref<IdlePopupUI> self = RefAs<IdlePopupUI>();
  loader->AsyncLoadRewardedVideoAd([self, request](bool watched) {
    if (IdlePopupUI* popup = self.Get()) popup->OnRewardedAnswer(request, watched);
  });
}

void IdlePopupUI::OnRewardedAnswer(int request, bool watched) {
  if (request != pendingAd_) return;
  pendingAd_ = 0;
  if (!watched) {
    SetInteractable(true);
    return;
  }
  closing_ = StartRoutine(AnimateAcceptRewarded());
  CreditOnce(earnings_ * BigValue(2.0));
  SendEvent(kCompletedEvent);
  PlayCue("Earning");
}

// Keeps no record of having paid: the callers ensure a single credit by disabling the buttons and
// clearing the pending request beforehand. Without a UI controller nothing is credited.
void IdlePopupUI::CreditOnce(const BigValue& amount) {
  GameController& controller = *gameController();
  if (!controller.uiController) return;
  // The balance's saver writes on the change: the credit reaches the file as one write with whatever it brings.
  SaveStore::Batch batch(controller.services.saveStore);
  controller.uiController->AddScore(amount);
  batch.Commit();
}

Routine IdlePopupUI::AnimateAccept() {
  RestartTween("UI_CollectClick");
  Play(collectParticles);
  co_await WaitSeconds(closeDelay);
  co_await Close();
}

Routine IdlePopupUI::AnimateAcceptRewarded() {
  Play(rewardedCollectParticles);
  RestartTween("EarningsDoubled");
  co_await WaitSeconds(doublerTextDelay);
  // The payment left earnings_ undoubled, so the text doubles it here: a reward of 100 now reads
  // 200.
  SetText(earningText, FillValue(originalEarningText, (earnings_ * BigValue(2.0)).ValueString()));
  co_await WaitSeconds(closeDelay);
  co_await Close();
}

// Waits for the backwards tween before hiding, or it would not be seen. With the default delays
// the popup hides 2 + 0.25 = 2.25 seconds after a collect, and 0.33 + 2 + 0.25 = 2.58 after a
// doubled one.
Routine IdlePopupUI::Close() {
  if (TweenManager* tweens = gameController()->services.tweens) tweens->PlayBackwards("Idle_Appear");
  PlayCue("PopupToggle");
  co_await WaitSeconds(closeTimeSeconds);
  RestartTween("AfterIdle");
  Show(false);
}

void IdlePopupUI::SetInteractable(bool interactable) {
  for (const Ref<Button>& entry : buttons)
    if (Button* button = entry.Get()) button->interactable = interactable;
}

void IdlePopupUI::Show(bool shown) {
  // Reported on a change only: a reward replaced on the open popup keeps its place among the open panels.
  const bool wasOpen = IsOpen();
  if (SceneObject* popup = root.Get()) popup->SetActive(shown);
  // Only showing an already open popup is skipped; hiding is reported even when it was closed, as
  // at initialisation.
  if (!shown || !wasOpen) GameController::ReportPanel(kPanelName, shown);
}

void IdlePopupUI::RestartTween(std::string_view id) const {
  if (TweenManager* tweens = gameController()->services.tweens) tweens->Restart(id);
}

void IdlePopupUI::PlayCue(std::string_view cue) const { PlaySound(gameController(), cue); }

void IdlePopupUI::SendEvent(std::string_view eventId) const {
  if (Analytics* analytics = gameController()->services.analytics) analytics->SendDesignEvent(eventId);
}

}  // namespace gf
