/*
 * Runs one shop entry from set-up to sale. Initialize comes first: it stores the shop, the rank
 * and the authored texts that the other methods work from, and without a shop most of them return
 * early. A purchase and a rewarded video reach the same Spawn by separate routes, each inside a
 * save batch. Spawn raises the rank's saved count, and that count feeds back into Cost, so making
 * a shape changes the price of the next one. The saved count is the authority, and
 * spawnedShapeCount is a working copy reloaded from it.
 */
#include "game/shop/shop_item.h"
#include "game/persistence/saved_value_checks.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/services/text_template.h"
#include "engine/store/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_loader_ui.h"
#include "game/board/draggable_shape.h"
#include "game/board/earning.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_price.h"
#include "game/board/shape_spawner.h"
#include "game/core/balance.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"
#include "game/economy/big_value_counter.h"
#include "game/shop/mass_discount.h"
#include "game/shop/shape_picture.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_unlocks.h"

namespace gf {
std::string ShopItem::SpawnedShapeCountKey(int rank) {
  return std::string(SAVEKEY_SPAWNED_SHAPE_COUNT) + std::to_string(rank);
}

// Yields 0 when the shop, its controller or the save store is absent, and also when LoadChecked
// returns no value for the key, so callers need no failure path of their own.
int ShopItem::SavedCount() const {
  const ShopController* shop = shop_.Get();
  const SaveStore* store = shop && shop->gameController() ? shop->gameController()->services.saveStore : nullptr;
  return store ? LoadChecked<IntSaveType>(*store, SpawnedShapeCountKey(rank), PurchaseCountProblem).value_or(0) : 0;
}

// Works from spawnedShapeCount as it stands and does not reload it, so a caller that needs the
// saved count goes through RefreshUI first. A rank outside BasePrices is logged and gives a
// default BigValue.
BigValue ShopItem::Cost() const {
  ShopController* shop = shop_.Get();
  if (!shop || !shop->gameController()) return {};
  const PurchaseSettingsGroup& purchase = shop->gameSettings().PurchaseSettings;
  if (rank < 0 || rank >= static_cast<int>(purchase.BasePrices.size())) {
    log::Error("ShopItem: no base price for rank {}", rank);
    return {};
  }
  BigValue price =
      ShapePrice(purchase.BasePrices[static_cast<size_t>(rank)], purchase.PriceMultiplier, spawnedShapeCount);
  // The cut comes last, on the grown price: 400 becomes 300 while the discount runs. Nothing of it
  // is stored, so the full price is back as soon as DiscountActive turns false.
  if (shop->DiscountActive()) price.MultiplyValue(BigValue(MassDiscount::kPriceFactor));
  return price;
}

// Needs a shop whose game controller is already set, since the controller is used here without a
// check. The stored shop and rank have to be in place before RefreshUI at the end, which prices
// the entry from them.
void ShopItem::Initialize(ShopController& shop, int entryRank, SceneObject& instance) {
  shop_ = shop.RefAs<ShopController>();
  rank = entryRank;
  realSprite = instance.Self();
  Object().SetName("ShopItem." + std::to_string(rank));
  if (Button* buy = button.Get()) buy->Object().SetName(Object().Name() + ".button");
  if (Button* free = rewardedButton.Get()) free->Object().SetName(Object().Name() + ".rewardedButton");

  Image* picture = image.Get();
  // The flat picture borrows the sprite of the real shape, so both show the same outline; the tint
  // is what marks it as locked. Without an animator or a renderer the picture keeps its authored
  // sprite.
  if (picture) {
    const ShapeAnimator* animator = instance.GetComponentInChildren<ShapeAnimator>();
    if (const SpriteRenderer* main = animator ? animator->sprite.Get() : nullptr) picture->sprite = main->sprite;
    picture->color = lockedSpriteColor;
  }
  instance.SetParent(picture ? &picture->Object() : &Object(), false);
  instance.SetLocalPosition({});
  instance.SetLocalScale({kPictureScale, kPictureScale, 1});
  ShowShapeInsideUi(instance);

  // The authored text is copied before RefreshUI first overwrites the label. Later fills start
  // from this copy; filling the label's own text a second time would find no "[value]" left to
  // replace.
  if (const TextLabel* price = buttonText.Get()) originalButtonText = price->text;
  if (const TextLabel* unlock = lockedRankText.Get()) {
    const Localization* localization = shop.gameController()->services.localization;
    originalLockedRankText = localization ? localization->Translate(unlock->text) : unlock->text;
  }
  ShowRankAndEarning(shop);
  spawnedShapeCount = SavedCount();
  RefreshUI();
}

// Fills each label from its own text and keeps no template, unlike the price. After one call the
// placeholder is gone, so this belongs in the set-up and not in a refresh.
void ShopItem::ShowRankAndEarning(const ShopController& shop) {
  const GameController* controller = shop.gameController();
  const Localization* strings = controller ? controller->services.localization : nullptr;
  if (TextLabel* label = rankText.Get())
    label->text = FillValue(TranslateIfTerm(strings, label->text), std::to_string(rank));
  if (TextLabel* label = earningText.Get()) {
    const ShapeSettingsGroup& shapes = shop.gameSettings().WaveSettings.ShapeSettings;
    const BigValue earning(static_cast<double>(ShapeEarning(shapes.BaseEarning, shapes.EarningMultiplier, rank)));
    label->text = FillValue(TranslateIfTerm(strings, label->text), earning.ValueString());
  }
}

// The lock is stored before RefreshUI runs, because that call shows or hides the unlock-wave text
// by it.
void ShopItem::SetLockedState(bool isLocked) {
  locked = isLocked;
  SetShown(lockedState, locked);
  SetShown(unlockedState, !locked);
  RefreshUI();
}

// Reads the lock, so SetLockedState has to come first when both change. With visible false, a
// locked entry shows the flat picture alone, while a buyable one has its real shape active and the
// picture enabled too. With visible true only the real shape is left. The scale is set again each
// time, whatever it was before.
void ShopItem::SetSpriteVisible(bool visible) {
  if (SceneObject* shape = realSprite.Get()) {
    shape->SetActive(visible || !locked);
    shape->SetLocalScale({kPictureScale, kPictureScale, 1});
  }
  if (Image* picture = image.Get()) picture->SetEnabled(!visible);
}

void ShopItem::SetIncentivizedAdVisible(bool visible) {
  if (Button* free = rewardedButton.Get()) free->Object().SetActive(visible);
}

void ShopItem::RefreshUI() {
  spawnedShapeCount = SavedCount();
  ShopController* shop = shop_.Get();
  if (!shop || !shop->gameController()) return;
  if (originalButtonText) {
    const BigValue cost = Cost();
    if (TextLabel* price = buttonText.Get()) price->text = FillValue(*originalButtonText, cost.ValueString());
    const BigValueCounter* balance = Balance(shop->gameController());
    // Only the balance counts here; Update adds the lock to the condition, and Buy tests the lock
    // itself before selling.
    if (Button* buy = button.Get()) buy->interactable = balance && cost <= balance->LastValue();
  }
  if (originalLockedRankText) {
    const ShopSettingsGroup& settings = shop->gameSettings().ShopSettings;
    // The rank count can stay 0 because the unlock wave depends on the first wave, the interval
    // and the rank alone. With a first wave of 3 and an interval of 2, rank 4 unlocks at 3 + 3 * 2
    // = 9, and ranks 0 and 1 at 3.
    const ShopUnlocks unlocks{settings.MinimumWaveUnlock, settings.WaveIntervalUnlock, 0};
    if (TextLabel* unlock = lockedRankText.Get()) {
      unlock->text = FillValue(*originalLockedRankText, std::to_string(unlocks.UnlockWave(rank)));
      unlock->SetEnabled(locked);
    }
  }
}

// Polls every frame, so the buttons follow a balance, a board or a discount that changes without
// telling the entry. The count is not reloaded here; the price uses the copy left by the last
// refresh or spawn.
void ShopItem::Update() {
  ShopController* shop = shop_.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  if (!controller) return;
  const BigValueCounter* balance = Balance(controller);
  if (Button* buy = button.Get()) buy->interactable = !locked && balance && Cost() <= balance->LastValue();
  SetShown(massDiscountIcon, shop->DiscountActive());
  if (Button* free = rewardedButton.Get())
    free->interactable = controller->GridController && controller->GridController->HasSpotAvailable();
}

void ShopItem::Buy() {
  ShopController* shop = shop_.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  if (!controller || locked) return;
  const ShapeSpawner* spawner = controller->ShapeSpawner;
  GridCell* cell = controller->GridController ? controller->GridController->GetFirstEmptyCell() : nullptr;
  // The board is tested before the price, so a full board brings its notice even to a player who
  // could not have paid.
  if (!cell || (spawner && !spawner->CanSpawnShape())) {
    shop->OnGridFull();
    return;
  }
  BigValueCounter* balance = Balance(controller);
  // Taken once, before Spawn raises the count, so the amount compared with the balance is the
  // amount subtracted.
  const BigValue cost = Cost();
  if (balance && cost <= balance->LastValue()) {
    // The lower balance, the board and the count reach the save together.
    SaveStore::Batch batch(controller->services.saveStore);
    balance->Subtract(cost);
    if (DraggableShape* shape = Spawn(*cell))
      if (ShapeAnimator* animator = shape->shapeAnimator.Get()) animator->OnSpawn();
    batch.Commit();
  }
  PlaySound(controller, "Purchase");
}

DraggableShape* ShopItem::Spawn(GridCell& targetCell) {
  ShopController* shop = shop_.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  ShapeController* shapes = controller ? controller->ShapeController : nullptr;
  if (!shapes) return nullptr;
  // The saved count is read again before it is raised, since rank 0's key is shared with the shape
  // spawner and may have moved on since the last refresh.
  spawnedShapeCount = SavedCount();
  DraggableShape* shape = shapes->SpawnShapeTransient(rank, targetCell);
  // A failed spawn leaves before the board is saved or the count raised, so the next price stays
  // as it was.
  if (!shape) return nullptr;
  shapes->SaveShapes();
  spawnedShapeCount += 1;
  // Has to precede RefreshUI, which reloads the count from the store: with 3 saved, the copy is
  // now 4, and refreshing first would set it back to 3 and show the old price.
  if (SaveStore* store = controller->services.saveStore) store->SaveInt(SpawnedShapeCountKey(rank), spawnedShapeCount);
  RefreshUI();
  return shape;
}

void ShopItem::OnRewardedAd() {
  ShopController* shop = shop_.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  if (!controller) return;
  if (Button* free = rewardedButton.Get()) free->interactable = false;
  PlaySound(controller, "ButtonPress");
  AdLoaderUI* loader = controller->AdLoaderUI;
  if (!loader) {
    log::Error("ShopItem: no ad loading screen; the free shape is not offered");
    if (Button* free = rewardedButton.Get()) free->interactable = true;
    return;
  }
  // The answer may come after a restart has rebuilt the entries. The callback therefore holds a
  // Ref and not a bare pointer, and an answer for an entry that is gone is dropped.
  const Ref<ShopItem> self = RefAs<ShopItem>();
  loader->AsyncLoadRewardedVideoAd([self](bool watched) {
    ShopItem* item = self.Get();
    if (!item) return;
    item->OnFreeShapeResult(watched);
  });
}

void ShopItem::OnFreeShapeResult(bool watched) {
  ShopController* shop = shop_.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  if (!controller) return;
  if (!watched) {
    if (Button* free = rewardedButton.Get()) free->interactable = true;
    return;
  }
  // A full board grants nothing and starts no cooldown; the video still counts as watched.
  GridCell* cell = controller->GridController ? controller->GridController->GetFirstEmptyCell() : nullptr;
  // The reward's shape, its count and the cooldown it starts reach the save together.
  SaveStore::Batch batch(controller->services.saveStore);
  if (DraggableShape* shape = cell ? Spawn(*cell) : nullptr) {
    if (ShapeAnimator* animator = shape->shapeAnimator.Get()) animator->OnFreeShapeSpawn();
    shop->OnFreeShapeCompleted();
  }
  batch.Commit();
  // Reached for every watched video, whether or not a shape could be placed.
  if (Analytics* analytics = controller->services.analytics)
    analytics->SendDesignEvent("RewardedVideos:Complete:FreeShape");
  PlaySound(controller, "LevelComplete");
}

}  // namespace gf
