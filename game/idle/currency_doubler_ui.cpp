#include "game/idle/currency_doubler_ui.h"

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
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"
#include "game/idle/boost_countdown.h"
#include "game/persistence/saved_value_checks.h"
#include "game/shop/shop_controller.h"

namespace gf {

DateTime CurrencyDoublerUI::GetCurrentTime() const {
  TrustedClock* clock = gameController ? gameController->services.clock : nullptr;
  return clock ? clock->Now() : DateTime{};
}

void CurrencyDoublerUI::Start() {
  SaveStore* store = gameController ? gameController->services.saveStore : nullptr;
  if (!store || !gameController->services.clock || !gameController->settings) return;
  const std::optional<float> remaining =
      LoadChecked<FloatSaveType>(*store, SAVEKEY_BOOST_TIME_REMAINING, BoostRemainingProblem);
  const std::optional<DateTime> started =
      LoadChecked<DateTimeSaveType>(*store, SAVEKEY_BOOST_TIME_STARTED, TimeProblem);
  const std::optional<float> resumed =
      ResumedBoostSeconds(remaining, started, GetCurrentTime(),
                          static_cast<float>(gameController->gameSettings().CurrencyBoostSettings.Duration));
  if (!resumed) return;
  timer = *resumed;
  isPlaying = timer > 0;
  SetShown(currencyDoublerFX, isPlaying);
}

void CurrencyDoublerUI::Update() {
  if (!gameController) return;
  // First, so that the frame whose step ends the boost still pays double, and the next one no longer does.
  gameController->CurrencyBoostActive = isPlaying;

  const ShopController* shop = gameController->ShopController;
  IAdController* ads = gameController->adController;
  if (Button* button = rewardedButton.Get())
    button->Object().SetActive(shop && shop->Unlocked() && ads && ads->IsIncentivizedAvailable());

  if (isPlaying) {
    const BoostFrame frame = StepBoost(timer, Time().deltaTime);
    timer = frame.remaining;
    SaveStore* store = gameController->services.saveStore;
    if (frame.ended) {
      isPlaying = false;
      endAnimation_ = StartRoutine(PlayEndAnimation());
      if (store) store->DeleteKey(SAVEKEY_BOOST_TIME_REMAINING);
    } else {
      if (TextLabel* label = timerText.Get()) label->text = FormatCountdown(timer);
      if (store) store->SaveFloat(SAVEKEY_BOOST_TIME_REMAINING, timer);
    }
  }

  SetShown(timerParent, isPlaying);
  SetShown(videoIcon, !isPlaying);
  SetRewardedInteractable(!isPlaying);
}

void CurrencyDoublerUI::OnPress() {
  if (timer > 0) return;
  AdLoaderUI* loader = gameController ? gameController->AdLoaderUI : nullptr;
  if (!loader) return;
  SetRewardedInteractable(false);
  loader->AsyncLoadRewardedVideoAd([self = RefAs<CurrencyDoublerUI>()](bool watched) {
    CurrencyDoublerUI* doubler = self.Get();
    if (!doubler) return;
    if (watched)
      doubler->BeginBoost();
    else
      doubler->SetRewardedInteractable(true);
  });
}

void CurrencyDoublerUI::BeginBoost() {
  // A boost bought while the last one's end animation still plays must not be hidden by its last step.
  if (IsRunning(endAnimation_)) {
    StopRoutine(endAnimation_);
    if (TweenManager* manager = tweens.Get()) manager->Rewind(kEndTween);
  }
  timer = static_cast<float>(gameController->gameSettings().CurrencyBoostSettings.Duration);
  isPlaying = true;
  // The start and the full time left reach the save together, so a kill before the next frame's save never
  // pairs this start with the time a boost of an earlier game left.
  if (SaveStore* store = gameController->services.saveStore) {
    SaveStore::Batch batch(*store);
    store->SaveDateTime(SAVEKEY_BOOST_TIME_STARTED, GetCurrentTime());
    store->SaveFloat(SAVEKEY_BOOST_TIME_REMAINING, timer);
    batch.Commit();
  }
  Object().SetActive(true);
  SetShown(currencyDoublerFX, true);
  if (Analytics* analytics = gameController->services.analytics) analytics->SendDesignEvent(kCompletedEvent);
  PlaySound(gameController, kStartCue);
}

Routine CurrencyDoublerUI::PlayEndAnimation() {
  if (TweenManager* manager = tweens.Get()) manager->Restart(kEndTween);
  co_await WaitSeconds(endDelay);
  if (TweenManager* manager = tweens.Get()) manager->Rewind(kEndTween);
  // However short the animation, strikes must not go on paying double once this object's frame stops.
  if (gameController) gameController->CurrencyBoostActive = isPlaying;
  SetShown(currencyDoublerFX, false);
  Object().SetActive(false);
}

void CurrencyDoublerUI::SetRewardedInteractable(bool interactable) {
  if (Button* button = rewardedButton.Get()) button->interactable = interactable;
}

}  // namespace gf
