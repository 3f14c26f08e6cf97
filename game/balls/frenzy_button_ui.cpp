/*
 * Decides each frame whether the frenzy button shows, writes the countdown and runs the cooldown
 * down. A press goes from StartFrenzy through the ad loader's callback to the emitter; the
 * emitter's OnFrenzyEnd later brings control back to OnCooldownStart. timer_ and isCooldown_ carry
 * the cooldown between these calls, and its end time also goes to the save store. Start reads that
 * time back, so a cooldown from an earlier run goes on from there.
 */
#include "game/balls/frenzy_button_ui.h"

#include <algorithm>
#include <optional>

#include "engine/core/frame_time.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/services/text_template.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ad_loader_ui.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/saved_value_checks.h"

namespace gf {

GameController* FrenzyButtonUI::Controller() { return BaseGameController::gameController; }

void FrenzyButtonUI::SetVisible(bool visible) {
  if (SceneObject* root = visualRoot.Get()) root->SetActive(visible);
}

// The saved cooldown is taken up before either event is connected. Without an emitter or a button
// the matching connection stays empty.
void FrenzyButtonUI::Start() {
  ResumeSavedCooldown();
  if (BallEmitter* emitter = ballEmitter.Get())
    frenzyEnd_ = emitter->OnFrenzyEnd.Subscribe([this] { OnCooldownStart(); });
  if (Button* press = button.Get()) click_ = press->onClick.Subscribe([this] { StartFrenzy(); });
}

// Runs every frame from Update, so a SetVisible call made elsewhere holds only until the next
// frame, when these conditions decide again. A missing controller, spawner, emitter or ad
// controller counts as nothing to offer.
void FrenzyButtonUI::UpdateState() {
  const GameController* controller = Controller();
  const BallEmitter* emitter = ballEmitter.Get();
  const bool offered = controller && controller->BallWaveSpawner && emitter &&
                       controller->BallWaveSpawner->CurrentWave() >= kFirstWave && !emitter->IsFrenzy() &&
                       !isCooldown_ && controller->adController && controller->adController->IsIncentivizedAvailable();
  SetVisible(offered);
}

void FrenzyButtonUI::Update() {
  UpdateState();
  const BallEmitter* emitter = ballEmitter.Get();
  const bool frenzy = emitter && emitter->IsFrenzy();
  if (TextLabel* label = timerText.Get()) {
    label->Object().SetActive(frenzy);
    if (frenzy) {
      label->text = FormatCountdown(emitter->TimeRemaining());
      const GameController* controller = Controller();
      // The tween is restarted only when the label is not tweening, so each run plays to its end
      // and then begins again during the last five seconds. Restarting it every frame would hold
      // it at its first frame.
      TweenManager* tweens = controller ? controller->services.tweens : nullptr;
      if (tweens && emitter->TimeRemaining() <= 5.0f && !tweens->IsTweening(label->Object()))
        tweens->Restart(kLastSecondsTween);
    }
  }
  if (isCooldown_) {
    timer_ -= Time().deltaTime;
    if (timer_ < 0) OnCooldownEnd();
  }
}

void FrenzyButtonUI::StartFrenzy() {
  SetVisible(false);
  GameController* controller = Controller();
  if (!controller || !controller->AdLoaderUI) {
    SetVisible(true);
    return;
  }
  // The callback may run after this component is gone, so it holds a Ref and looks the component
  // up again instead of capturing this.
  const Ref<FrenzyButtonUI> self = RefAs<FrenzyButtonUI>();
  controller->AdLoaderUI->AsyncLoadRewardedVideoAd([self](bool watched) {
    FrenzyButtonUI* button = self.Get();
    if (!button) return;
    if (!watched) {
      button->SetVisible(true);
      return;
    }
    if (BallEmitter* emitter = button->ballEmitter.Get()) emitter->StartFrenzy();
    // The controller is fetched anew, because the one seen at the press may have been replaced
    // while the ad ran.
    if (const GameController* current = Controller(); current && current->services.analytics)
      current->services.analytics->SendDesignEvent(kCompletedEvent);
  });
}

// Without settings the cooldown is 0 seconds, so it ends on the first Update that takes the timer
// below 0.
void FrenzyButtonUI::ResetTimer() {
  const GameController* controller = Controller();
  timer_ = controller && controller->settings
               ? static_cast<float>(controller->gameSettings().TurretFrenzySettings.FrenzyCooldown)
               : 0.f;
}

// ResetTimer must come first: SaveCooldownEnd stores the end computed from timer_.
void FrenzyButtonUI::OnCooldownStart() {
  ResetTimer();
  isCooldown_ = true;
  SetVisible(false);
  SaveCooldownEnd(timer_);
}

void FrenzyButtonUI::OnCooldownEnd() {
  isCooldown_ = false;
  // Shown for the moment; UpdateState hides it again next frame if, say, no ad is ready.
  SetVisible(true);
  const GameController* controller = Controller();
  if (SaveStore* store = controller ? controller->services.saveStore : nullptr) store->DeleteKey(SAVEKEY_COOLDOWN_END);
}

// Saves a moment, not the seconds left, so time spent with the game closed counts toward the
// cooldown.
void FrenzyButtonUI::SaveCooldownEnd(float seconds) const {
  const GameController* controller = Controller();
  SaveStore* store = controller ? controller->services.saveStore : nullptr;
  TrustedClock* clock = controller ? controller->services.clock : nullptr;
  if (store && clock) store->SaveDateTime(SAVEKEY_COOLDOWN_END, clock->Now().AddSeconds(seconds));
}

void FrenzyButtonUI::ResumeSavedCooldown() {
  const GameController* controller = Controller();
  SaveStore* store = controller ? controller->services.saveStore : nullptr;
  TrustedClock* clock = controller ? controller->services.clock : nullptr;
  if (!store || !clock) return;
  const std::optional<DateTime> end = LoadChecked<DateTimeSaveType>(*store, SAVEKEY_COOLDOWN_END, TimeProblem);
  if (!end) return;
  const double left = end->SecondsSince(clock->Now());
  if (left <= 0) {
    store->DeleteKey(SAVEKEY_COOLDOWN_END);
    return;
  }
  // A clock set back since the save must not stretch the wait past one cooldown.
  ResetTimer();
  // With a cooldown of 300 seconds, 120 seconds left resume as 120, while 500 seconds left are
  // held to 300.
  timer_ = std::min(timer_, static_cast<float>(left));
  isCooldown_ = true;
  SetVisible(false);
}

}  // namespace gf
