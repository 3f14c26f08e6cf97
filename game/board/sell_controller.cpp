/*
 * Runs the sell zone: its visibility by wave, its tweens, and the sale itself. Each wave start
 * re-evaluates whether the zone is active. Sell first moves the shape into the zone, then credits
 * the balance and takes the shape off the board inside one save batch. The zone closes later, when
 * its animation reports completion.
 */
#include "game/board/sell_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_controller.h"
#include "game/core/balance.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/economy/big_value_counter.h"
#include "game/shop/shop_controller.h"

namespace gf {

void SellController::OnInitialize() {
  // Without this subscription a zone hidden in an early wave would stay hidden, since nothing else
  // here calls UpdateState again.
  waveStarted_ = gameController()->OnNextWaveStarted.Subscribe([this] { UpdateState(); });
  UpdateState();
}

void SellController::UpdateState() {
  const BallWaveSpawner* spawner = gameController()->BallWaveSpawner;
  // With no wave spawner the zone stays hidden.
  Object().SetActive(spawner && spawner->CurrentWave() >= kFirstSellWave);
}

void SellController::OnShapePickUp() {
  if (TweenManager* manager = tweens.Get()) manager->Restart(Object(), "Sell_Active");
}

void SellController::OnShapeDrop() {
  if (TweenManager* manager = tweens.Get()) manager->PlayBackwards(Object(), "Sell_Active");
}

void SellController::OnSellHoverStart() {
  if (TweenManager* manager = tweens.Get()) manager->Restart("Sell_Hover");
}

void SellController::OnSellHoverEnd() {
  if (TweenManager* manager = tweens.Get()) manager->PlayBackwards("Sell_Hover");
}

void SellController::Sell(DraggableShape& shape) {
  GameController* controller = gameController();
  if (!controller) return;
  if (TweenManager* manager = tweens.Get()) manager->Restart("Sell");
  if (SceneObject* target = shapeTarget.Get()) {
    shape.Object().SetParent(target);
    shape.Object().SetLocalPosition({});
  }
  // The object lives on for half a second after the sale, so its collider becomes a trigger to let
  // balls through meanwhile.
  if (Collider* collider = shape.targetCollider.Get()) collider->SetTrigger(true);
  shape.sortingGroup.SetSortingLayerName("UI");

  // The higher balance and the board without the shape reach the save together.
  SaveStore::Batch batch(controller->services.saveStore);
  if (ShopController* shop = controller->ShopController) {
    BigValue price = shop->GetShapeCost(shape.Rank());
    // A shop price of 100 credits 50.
    price.DivideValue(BigValue(2.0));
    if (BigValueCounter* balance = Balance(controller)) balance->Add(price);
  } else {
    log::Error("SellController: no shop to price rank {}; the shape is sold for nothing", shape.Rank());
  }
  // The price is worked out before this call, while the shape is still on the board.
  if (ShapeController* shapes = controller->ShapeController) shapes->DestroyShape(shape, 0.5f);
  batch.Commit();
  PlaySound(controller, "Sell");
}

}  // namespace gf
