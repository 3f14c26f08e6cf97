/*
 * Sells rank 0 shapes, with a price that follows the number already spawned. BuyShape checks for a
 * free cell and enough balance, takes the money and hands over to SpawnShape, which places the
 * shape and raises the count; called directly, SpawnShape charges nothing but still raises the
 * price. The count lives in the store, and Cost rereads it into spawnedShapeCount before pricing.
 */
#include "game/board/shape_spawner.h"
#include "game/persistence/saved_value_checks.h"

#include "engine/store/save_store.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_price.h"
#include "game/core/balance.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/economy/big_value_counter.h"

namespace gf {

SaveStore* ShapeSpawner::Store() const {
  const GameController* controller = gameController();
  return controller ? controller->services.saveStore : nullptr;
}

void ShapeSpawner::OnInitialize() {
  const SaveStore* store = Store();
  spawnedShapeCount =
      store ? LoadChecked<IntSaveType>(*store, SAVEKEY_SPAWNED_SHAPE_COUNT, PurchaseCountProblem).value_or(0) : 0;
}

// The stored count wins. If its key is absent, the count under SAVEKEY_SHAPES_BOUGHT is used; if
// the key exists but its value is rejected, the count is 0. A base of 100, a multiplier of 2 and a
// count of 3 give 100 x 2^4 = 1600; a count of 0 gives 100.
BigValue ShapeSpawner::Cost() {
  if (!gameController()) return {};
  if (const SaveStore* store = Store()) {
    if (auto count = LoadChecked<IntSaveType>(*store, SAVEKEY_SPAWNED_SHAPE_COUNT, PurchaseCountProblem))
      spawnedShapeCount = *count;
    else if (!store->HasKey(SAVEKEY_SPAWNED_SHAPE_COUNT))
      spawnedShapeCount = LoadChecked<IntSaveType>(*store, SAVEKEY_SHAPES_BOUGHT, PurchaseCountProblem).value_or(0);
    else
      spawnedShapeCount = 0;
  }
  const PurchaseSettingsGroup& purchase = gameSettings().PurchaseSettings;
  const int64_t base = purchase.BasePrices.empty() ? 0 : purchase.BasePrices.front();
  return ShapePrice(base, purchase.PriceMultiplier, spawnedShapeCount);
}

bool ShapeSpawner::CanSpawnShape() const {
  const GameController* controller = gameController();
  const GridController* grid = controller ? controller->GridController : nullptr;
  return grid && grid->GetFirstEmptyCell() != nullptr;
}

void ShapeSpawner::BuyShape() {
  // The buttons test for a free cell first; testing again here keeps a full board from taking the money.
  if (!CanSpawnShape()) return;
  BigValueCounter* balance = Balance(gameController());
  if (!balance) return;
  const BigValue cost = Cost();
  // A balance exactly equal to the cost is enough.
  if (!(cost <= balance->LastValue())) return;
  // The lower balance, the board and the count reach the save together.
  SaveStore::Batch batch(Store());
  balance->Subtract(cost);
  SpawnShape();
  batch.Commit();
}

DraggableShape* ShapeSpawner::SpawnShape() {
  GameController* controller = gameController();
  if (!controller) return nullptr;
  GridCell* cell = controller->GridController ? controller->GridController->GetFirstEmptyCell() : nullptr;
  ShapeController* shapes = controller->ShapeController;
  if (!cell || !shapes) return nullptr;
  SaveStore::Batch batch(Store());
  DraggableShape* shape = shapes->SpawnShapeTransient(0, *cell);
  if (!shape) return nullptr;
  shapes->SaveShapes();
  // Must come before the count is raised, or the shape would record the price of the next one.
  // Cost also refreshes spawnedShapeCount from the store, so the increment below builds on that
  // value: with only SAVEKEY_SHAPES_BOUGHT present and holding 7, the count becomes 7 here and 8
  // is then stored under the main key.
  shape->Cost = Cost();
  if (ShapeAnimator* animator = shape->shapeAnimator.Get()) animator->OnSpawn();
  spawnedShapeCount += 1;
  if (SaveStore* store = Store()) store->SaveInt(SAVEKEY_SPAWNED_SHAPE_COUNT, spawnedShapeCount);
  batch.Commit();
  return shape;
}

}  // namespace gf
