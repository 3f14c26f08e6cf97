/*
 * Runs the shop: one entry per shape rank, unlocked by wave, with a timed discount and a free
 * shape that has a cooldown. OnInitialize builds the entries, restores the saved times and hooks
 * into pauses and the wave spawner; from then on UpdateShopState works out the locks again at
 * every new wave, opening and price query, while Update keeps the discount display and video
 * buttons current. Discount and cooldown are stored as points in time and compared with the clock,
 * so nothing counts down. The position of an entry in shopItems is read as its rank throughout.
 */
#include "game/shop/shop_controller.h"
#include "game/persistence/saved_value_checks.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/services/text_template.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ad_loader_ui.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"
#include "game/shop/mass_discount.h"
#include "game/shop/notification_ui.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_scroll_position.h"
#include "game/shop/shop_scroller.h"

namespace gf {
namespace {

// Once fewer than this many seconds of discount are left, a further video may be watched.
constexpr double kDiscountTopUpSeconds = 6 * 60;

}  // namespace

// Null while no controller is linked or when the controller has no store. Callers test for it and
// then go on with default values and without saving.
SaveStore* ShopController::Store() const {
  const GameController* controller = gameController();
  return controller ? controller->services.saveStore : nullptr;
}

// One flag per entry: index 3 gives the prefix followed by "3". The flags follow the position, so
// reordering the rank templates would attach saved flags to other shapes.
std::string ShopController::UnlockAnimPlayedKey(int entryIndex) {
  return std::string(SAVEKEY_UNLOCK_ANIM_PLAYED) + std::to_string(entryIndex);
}

// Without a clock this is DateTime{}, the same value that an unset end has. The comparisons below
// are strict, so an unset discount or cooldown then counts as not running.
DateTime ShopController::GetCurrentTime() const {
  const GameController* controller = gameController();
  TrustedClock* clock = controller ? controller->services.clock : nullptr;
  return clock ? clock->Now() : DateTime{};
}

ShopUnlocks ShopController::Unlocks() const {
  // Nothing is buyable before the restart sequence has linked the shop to the game.
  if (!gameController()) return {};
  return UnlocksUnder(gameSettings());
}

// Works from the given settings alone and reads nothing of the shop. The number of rank templates
// goes in as the upper limit on what can be unlocked.
ShopUnlocks ShopController::UnlocksUnder(const GameSettingsRecord& settings) {
  return {settings.ShopSettings.MinimumWaveUnlock, settings.ShopSettings.WaveIntervalUnlock,
          static_cast<int>(settings.shapeRankTemplates.size())};
}

int ShopController::CurrentWave() const {
  const GameController* controller = gameController();
  return controller && controller->BallWaveSpawner ? controller->BallWaveSpawner->CurrentWave() : 0;
}

bool ShopController::IncentivizedAvailable() const {
  const GameController* controller = gameController();
  return controller && controller->adController && controller->adController->IsIncentivizedAvailable();
}

bool ShopController::IsOpen() const { return Object().ActiveSelf(); }
bool ShopController::Unlocked() const { return CurrentWave() >= Unlocks().minimumWaveUnlock; }
// The end itself no longer counts: with an end of 12:00:00 the discount is over at 12:00:00
// exactly.
bool ShopController::DiscountActive() const { return GetCurrentTime() < massDiscountEnd; }
// True while the cooldown runs, which is when the free shape can not be had. UpdateIncentivizedAd
// therefore negates it.
bool ShopController::FreeShapeActive() const { return GetCurrentTime() < freeShapeCooldownEnd; }
bool ShopController::ShapeUnlockedThisWave() const { return Unlocks().ShapeUnlockedAt(CurrentWave()); }
// Callers use the result as a count: 3 means that ranks 0, 1 and 2 can be bought, and 0 that none
// can. Subtract 1 to get the index of the newest buyable entry.
int ShopController::GetHighestUnlockedShapeRank() const { return Unlocks().HighestUnlockedShapeRank(CurrentWave()); }

// Needs a linked controller, which is used below without a null test. The entries come first
// because UpdateShopState sets their locks, and the wave spawner must already be known to the
// controller for the hook at the end to be set.
void ShopController::OnInitialize() {
  BuildEntries();
  const SaveStore* store = Store();
  massDiscountEnd =
      store ? LoadChecked<DateTimeSaveType>(*store, SAVEKEY_MASS_DISCOUNT_END, TimeProblem).value_or(DateTime{})
            : DateTime{};
  // No grant reaches further than the cap from now: a later end comes from a clock that was set back since.
  if (const DateTime latest = GetCurrentTime().AddSeconds(MassDiscount::kCapSeconds); latest < massDiscountEnd) {
    log::Info("ShopController: the saved discount ends {}, beyond its cap; it ends at {}",
              massDiscountEnd.ToIso8601Utc(), latest.ToIso8601Utc());
    // With the 450-second cap, a saved end of 12:20:00 read at 12:00:00 becomes 12:07:30. It is
    // written back so that the next start reads the shortened end.
    massDiscountEnd = latest;
    SaveDiscountEnd();
  }
  UpdateShopState();
  GameController* controller = gameController();
  pause_ = controller->onGamePause.Subscribe([this] { OnGamePause(); });
  pauseEnd_ = controller->onGamePauseEnd.Subscribe([this] { OnGamePauseEnd(); });
  if (TweenAnimation* closing = closeAnimation.Get())
    closeDone_ = closing->onComplete.Subscribe([this] { OnCloseAnimationCompleted(); });
  // A wave that has run out waits for the player to leave the shop before the next one starts.
  if (BallWaveSpawner* waves = controller->BallWaveSpawner) {
    // Holds a Ref and not this, since the spawner may call it after the shop is gone. A destroyed
    // shop then reads as closed and does not hold up the waves.
    waves->shopIsOpen = [self = RefAs<ShopController>()] {
      const ShopController* shop = self.Get();
      return shop && shop->IsOpen();
    };
  }
}

// Can run again on a restart: the old entries are destroyed first, or the list would show every
// shape twice.
void ShopController::BuildEntries() {
  for (const Ref<ShopItem>& entry : shopItems)
    if (ShopItem* item = entry.Get()) GetScene().Destroy(item->Object());
  shopItems.clear();
  RectTransform* content = contentRoot.Get();
  if (!content || !itemTemplate) {
    log::Error("ShopController: no entry template or content to build the shop in");
    return;
  }
  const std::vector<ObjectTemplate>& ranks = gameSettings().shapeRankTemplates;
  float top = 0;
  for (size_t index = 0; index < ranks.size(); ++index) {
    SceneObject* entry = GetScene().Instantiate(itemTemplate, &content->Object());
    ShopItem* item = entry ? entry->GetComponent<ShopItem>() : nullptr;
    // Each of the three pointers is null if the one before it is, so the single test of shape
    // covers a failed entry, a template without a ShopItem and a failed shape. A half-built entry
    // is destroyed and takes up no space, because top has not moved yet.
    SceneObject* shape = item ? GetScene().Instantiate(ranks[index], entry) : nullptr;
    if (!shape) {
      log::Error("ShopController: the entry of rank {} could not be built", index);
      if (entry) GetScene().Destroy(*entry);
      continue;
    }
    item->Initialize(*this, static_cast<int>(index), *shape);
    // Down the content from its top, rank 0 first.
    if (RectTransform* rect = entry->GetComponent<RectTransform>()) {
      // Positions go down as negative y. With entries 200 high and a spacing of 20 they stand at
      // 0, -220 and -440.
      rect->anchoredPosition.y = -top;
      top += rect->sizeDelta.y + entrySpacing;
    }
    shopItems.push_back(item->RefAs<ShopItem>());
  }
  // Includes the spacing after the last entry: three entries of 200 with a spacing of 20 give 660.
  // EntryInSightPosition relies on this height.
  content->sizeDelta.y = top;
}

// The shop's own link may not be set yet when this runs, so the global controller stands in. Locks
// depend on the wave number, hence the refresh at each wave.
void ShopController::Start() {
  GameController* controller = gameController() ? gameController() : BaseGameController::gameController;
  if (controller) waveStarted_ = controller->OnNextWaveStarted.Subscribe([this] { UpdateShopState(); });
}

// Two separate rules meet here: the wave decides whether an entry is locked, and the highest rank
// ever made decides whether its picture is shown. An entry can therefore be locked with a visible
// picture. It is called often and must stay repeatable.
void ShopController::UpdateShopState() {
  const int buyable = GetHighestUnlockedShapeRank();
  const SaveStore* store = Store();
  const int top = gameSettings().MaximumRank();
  // A saved rank that fails the check against the top rank is dropped and counts as 0, which still
  // shows the first picture.
  const int highestMade = store ? LoadChecked<IntSaveType>(*store, ShapeController::SAVEKEY_HIGHEST_RANK,
                                                           [top](int rank) { return RankProblem(rank, top); })
                                      .value_or(0)
                                : 0;
  for (size_t index = 0; index < shopItems.size(); ++index) {
    ShopItem* item = shopItems[index].Get();
    if (!item) continue;
    const int rank = static_cast<int>(index);
    // With buyable at 3, ranks 0 to 2 are unlocked and rank 3 is the first locked one; with 0, all
    // are locked.
    item->SetLockedState(buyable - 1 < rank);
    item->SetSpriteVisible(highestMade >= rank);
    // Cleared on every entry, because UpdateIncentivizedAd only touches the newest unlocked one:
    // after a new unlock the previous entry would otherwise keep its video button.
    item->SetIncentivizedAdVisible(false);
  }
  // The cooldown has to be loaded before the video button is decided, since that asks
  // FreeShapeActive.
  LoadFreeShapeTime();
  UpdateIncentivizedAd();
}

void ShopController::LoadFreeShapeTime() {
  const SaveStore* store = Store();
  const std::optional<DateTime> start =
      store ? LoadChecked<DateTimeSaveType>(*store, SAVEKEY_FREE_SHAPE_COOLDOWN, TimeProblem) : std::nullopt;
  if (!start) return;
  freeShapeCooldownStart = *start;
  // A cooldown cannot have started in the future: that start comes from a clock that was set back since, and
  // would hold the free shape back longer than its cooldown.
  if (const DateTime now = GetCurrentTime(); now < freeShapeCooldownStart) {
    log::Info("ShopController: the saved free-shape cooldown starts {}, after now; it starts now",
              freeShapeCooldownStart.ToIso8601Utc());
    // Saving the corrected start is essential: this method runs on every state update, and a start
    // left in the future would be moved to now each time, so the cooldown would never run down.
    freeShapeCooldownStart = now;
    if (SaveStore* writable = Store()) writable->SaveDateTime(SAVEKEY_FREE_SHAPE_COOLDOWN, now);
  }
  // Only the start is saved. The end follows from the current setting, so a changed cooldown
  // length also applies to one already running.
  freeShapeCooldownEnd = freeShapeCooldownStart.AddSeconds(gameSettings().PurchaseSettings.FreeShapeCooldown);
}

// Runs every frame as well, because a cooldown running out or a video becoming available triggers
// no call of its own.
void ShopController::UpdateIncentivizedAd() {
  if (CurrentWave() < Unlocks().minimumWaveUnlock) return;
  // With nothing unlocked this is -1, and the next test leaves.
  const int highest = GetHighestUnlockedShapeRank() - 1;
  if (highest < 0 || highest >= static_cast<int>(shopItems.size())) return;
  ShopItem* item = shopItems[static_cast<size_t>(highest)].Get();
  if (!item) return;
  item->SetIncentivizedAdVisible(!FreeShapeActive() && IncentivizedAvailable());
}

// Refreshes the whole shop before answering, so a price query also updates locks and buttons. An
// index without an entry is logged and yields a default BigValue.
BigValue ShopController::GetShapeCost(int index) {
  UpdateShopState();
  if (index < 0 || index >= static_cast<int>(shopItems.size()) || !shopItems[static_cast<size_t>(index)]) {
    log::Error("ShopController: no shop entry for rank {}", index);
    return {};
  }
  return shopItems[static_cast<size_t>(index)]->Cost();
}

// Averages unlocked entries only: prices of 10, 20 and a locked 60 give 15.
BigValue ShopController::GetAverageShapeCost() {
  UpdateShopState();
  BigValue sum;
  int count = 0;
  for (const Ref<ShopItem>& entry : shopItems) {
    const ShopItem* item = entry.Get();
    if (!item || item->Locked()) continue;
    sum.AddValue(item->Cost());
    ++count;
  }
  // Dividing by zero leaves the sum, which is then 0.
  sum.DivideValue(BigValue(static_cast<double>(count)));
  return sum;
}

void ShopController::Update() {
  UpdateIncentivizedAd();
  const bool discount = DiscountActive();
  SetShown(massDiscountInactive, !discount);
  SetShown(massDiscountActive, discount);
  Button* button = massDiscountButton.Get();
  if (button) button->Object().SetActive(IncentivizedAvailable());
  if (!discount) {
    // Undoes the disabling below, which may still be in force from the discount that has just
    // ended.
    if (button) button->interactable = true;
    return;
  }
  const double remaining = massDiscountEnd.SecondsSince(GetCurrentTime());
  if (TextLabel* timer = massDiscountTimer.Get()) timer->text = FormatCountdown(remaining);
  // Entries are redrawn each frame while the discount runs, as its remaining time changes without
  // any event.
  for (const Ref<ShopItem>& entry : shopItems)
    if (ShopItem* item = entry.Get()) item->RefreshUI();
  // Whole minutes below 6: with the 450-second cap a further video then adds time.
  if (button) button->interactable = remaining < kDiscountTopUpSeconds;
}

// Clearing the flag here and in OnDisable lets a shop that was deactivated halfway through closing
// be closed again later; a leftover flag would make Close return at once.
void ShopController::OnEnable() {
  isClosing = false;
  GameController::ReportPanel("ShopController", true);
}

void ShopController::OnDisable() {
  isClosing = false;
  GameController::ReportPanel("ShopController", false);
}

// State is refreshed before the object is shown, so no outdated lock appears. Activation comes
// before the tweens and the unlock routine, which run on the shown shop.
void ShopController::Open() {
  UpdateShopState();
  Object().SetActive(true);
  // Every opening starts at the top of the list, with its first entry whole under the header: where a drag or
  // an earlier animation left the list, an entry could stand cut under the header's buttons.
  if (ShopScroller* scroller = shopScroller.Get()) {
    scroller->timer = 0;
    if (ScrollView* view = scroller->scrollRect.Get()) view->SetVerticalNormalizedPosition(1);
  }
  if (TweenManager* manager = tweens.Get()) manager->Restart("Shop_In");
  PlaySound(gameController(), "PopupToggle");
  SaveStore* store = Store();
  if (!store) return;
  // The very first opening plays no unlock animation. Its flag is not set either, so a second
  // opening in the same wave can still play it.
  if (!store->HasKey(SAVEKEY_SHOP_OPENED)) {
    store->SaveBool(SAVEKEY_SHOP_OPENED, true);
    return;
  }
  if (!ShapeUnlockedThisWave()) return;
  const int index = GetHighestUnlockedShapeRank() - 1;
  const std::string key = UnlockAnimPlayedKey(index);
  if (store->HasKey(key)) return;
  // Marked as played before the routine starts, so closing the shop midway does not make it play
  // again.
  store->SaveBool(key, true);
  StartRoutine(UnlockAnimation(index));
}

void ShopController::Close() {
  if (isClosing || !IsOpen()) return;
  isClosing = true;
  PlaySound(gameController(), "PopupToggle");
  TweenManager* manager = tweens.Get();
  // Restart returning 0 means that no tween was started and no completion will come. The shop is
  // then deactivated at once; otherwise it would stay open with isClosing blocking every further
  // attempt.
  if (!closeAnimation || !manager || manager->Restart("Shop_Out") == 0) OnCloseAnimationCompleted();
}

void ShopController::OnCloseAnimationCompleted() { Object().SetActive(false); }

void ShopController::OnGridFull() {
  if (NotificationUI* notice = notificationUI.Get()) notice->Show();
}

void ShopController::SaveDiscountEnd() {
  if (SaveStore* store = Store()) store->SaveDateTime(SAVEKEY_MASS_DISCOUNT_END, massDiscountEnd);
}

// The saved key, not the member, tells whether there is an earlier end to build on; without one,
// Extend receives nullopt instead of an unset date.
void ShopController::AddMassDiscountSeconds(int seconds) {
  const SaveStore* store = Store();
  const bool saved = store && store->HasKey(SAVEKEY_MASS_DISCOUNT_END);
  massDiscountEnd =
      MassDiscount::Extend(saved ? std::optional(massDiscountEnd) : std::nullopt, GetCurrentTime(), seconds);
  SaveDiscountEnd();
}

void ShopController::OnRewardedAd_MassDiscount() {
  GameController* controller = gameController();
  AdLoaderUI* loader = controller ? controller->AdLoaderUI : nullptr;
  if (!loader) {
    log::Error("ShopController: no ad loading screen; the mass discount is not offered");
    return;
  }
  // The video can outlast the shop, so the callback holds a Ref and does nothing if the shop is
  // gone or the video was not watched to the end.
  const Ref<ShopController> self = RefAs<ShopController>();
  loader->AsyncLoadRewardedVideoAd([self](bool watched) {
    ShopController* shop = self.Get();
    if (!shop || !watched) return;
    shop->AddMassDiscountSeconds(shop->gameSettings().ShopSettings.MassDiscountDurationSeconds);
    // The discount counts even if the shop was closed meanwhile; only the animation needs an
    // active object.
    if (shop->IsActiveAndEnabled()) shop->StartRoutine(shop->MassDiscountAnimation());
    if (Analytics* analytics = shop->gameController()->services.analytics)
      analytics->SendDesignEvent("RewardedVideos:Complete:MassDiscount");
  });
}

// Start and end come from one reading of the clock, so they match what LoadFreeShapeTime will
// derive from the saved start.
void ShopController::OnFreeShapeCompleted() {
  const DateTime now = GetCurrentTime();
  freeShapeCooldownStart = now;
  freeShapeCooldownEnd = now.AddSeconds(gameSettings().PurchaseSettings.FreeShapeCooldown);
  if (SaveStore* store = Store()) store->SaveDateTime(SAVEKEY_FREE_SHAPE_COOLDOWN, now);
  Close();
}

void ShopController::OnGamePause() {
  // A pause inside a pause (a video over the pause menu) counts from the first.
  if (pauseStartTime != DateTime{}) return;
  pauseStartTime = GetCurrentTime();
  // Noted now because the clock runs on during the pause. With 20 seconds left and a pause of 90,
  // asking at the end of the pause would find the discount already over and credit nothing.
  pauseDuringDiscount = DiscountActive();
}

void ShopController::OnGamePauseEnd() {
  // An end without a recorded start is ignored, such as the second of two ends after nested
  // pauses.
  if (pauseStartTime == DateTime{}) return;
  const DateTime now = GetCurrentTime();
  if (pauseDuringDiscount) {
    massDiscountEnd = MassDiscount::CreditPause(massDiscountEnd, now, now.SecondsSince(pauseStartTime));
    SaveDiscountEnd();
  }
  // The unset date is the mark for "not paused". Left in place, the old start would make
  // OnGamePause ignore every later pause.
  pauseStartTime = DateTime{};
  pauseDuringDiscount = false;
}

// Returns a scroll position where 1 is the top of the list, which is also the answer while the
// layout cannot be measured. Entry positions are negated back into distances from the top: a y of
// -220 becomes 220.
float ShopController::EntryInSightPosition(int index) const {
  const ShopScroller* scroller = shopScroller.Get();
  const ScrollView* view = scroller ? scroller->scrollRect.Get() : nullptr;
  const RectTransform* content = contentRoot.Get();
  const std::optional<float> viewport = view ? view->ViewportHeightInContentUnits() : std::nullopt;
  if (!content || !viewport || index < 0) return 1;
  std::vector<float> tops;
  for (const Ref<ShopItem>& entry : shopItems)
    if (const RectTransform* rect = entry ? entry->Object().GetComponent<RectTransform>() : nullptr)
      tops.push_back(-rect->anchoredPosition.y);
  return ScrollPositionShowingEntry(tops, static_cast<size_t>(index), content->sizeDelta.y, *viewport);
}

Routine ShopController::UnlockAnimation(int unlockedIndex) {
  ShopScroller* scroller = shopScroller.Get();
  const float count = static_cast<float>(shopItems.size());
  if (!scroller || count == 0) co_return;
  scroller->Scroll(1, EntryInSightPosition(unlockedIndex));
  co_await WaitSeconds(scroller->scrollTime);
  TweenManager* manager = tweens.Get();
  // Checked after the wait because the entries may have been rebuilt while the list was scrolling;
  // the item and the tween manager are looked up only now for the same reason.
  if (unlockedIndex < 0 || unlockedIndex >= static_cast<int>(shopItems.size())) co_return;
  if (ShopItem* item = shopItems[static_cast<size_t>(unlockedIndex)].Get(); item && manager)
    manager->Restart(item->Object(), "Shop_New");
}

// Scrolls from the bottom to the top while the entries play their tween from last to first, so
// that both move upwards together.
Routine ShopController::MassDiscountAnimation() {
  ShopScroller* scroller = shopScroller.Get();
  if (scroller) scroller->Scroll(0, 1);
  PlaySound(gameController(), "Discount");
  const size_t count = shopItems.size();
  // The entries share half the scroll time: 0.5 seconds and 10 entries give 0.025 seconds each, so
  // the last tween starts well before the list comes to rest. Without a scroller the step is 0.
  const float step = scroller && count > 0 ? scroller->scrollTime / (2 * static_cast<float>(count)) : 0;
  // The index is unsigned, so it is tested before it is lowered: the body sees count - 1 down to
  // 0, and an empty shop skips the loop.
  for (size_t i = count; i-- > 0;) {
    TweenManager* manager = tweens.Get();
    if (ShopItem* item = shopItems[i].Get(); item && manager) manager->Restart(item->Object(), "Shop_Discount");
    co_await WaitSeconds(step);
  }
}

}  // namespace gf
