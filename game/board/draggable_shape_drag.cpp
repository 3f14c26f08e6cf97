// The drag handlers of a board shape: pick-up, following the finger, hovering the sell zone, and the drop.

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/merge_controller.h"
#include "game/board/sell_controller.h"
#include "game/board/shape_animator.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

constexpr std::string_view kSellZoneTag = "SellShape";

bool IsSellZone(const SceneObject* object) { return object && object->CompareTag(kSellZoneTag); }

}  // namespace

bool DraggableShape::SpawnerPaused() const {
  const GameController* controller = gameController();
  return controller && controller->BallWaveSpawner && controller->BallWaveSpawner->IsPaused();
}

void DraggableShape::Lift(bool lifted) {
  sortingGroup.SetSortingOrder(sortingGroup.SortingOrder() + (lifted ? 1 : -1));
  sortingGroup.SetSortingLayerName(lifted ? "UI" : "Default");
}

void DraggableShape::OnBeginDrag(const PointerEventData& eventData) {
  if (!gameController() || SpawnerPaused()) return;
  // Only a shape standing on the board can be picked up: not one in its merge animation (it is replaced when the
  // animation ends) and not one already sold (it lingers half a second in the sell zone).
  const ShapeAnimator* animator = shapeAnimator.Get();
  if (animator && animator->IsMerging()) return;
  const GridCell* own = Cell();
  if (!own || own->GetShape() != this) return;

  dragged_ = true;
  Lift(true);
  sellHovering = false;
  Object().SetPosition({eventData.pointerPressRaycast.worldPosition, Object().Position().z});
  if (Collider* collider = targetCollider.Get()) collider->SetEnabled(false);
  if (ShapeAnimator* lifting = shapeAnimator.Get()) lifting->OnDragStart();
  if (SellController* sell = gameController()->SellController) sell->OnShapePickUp();
  PlaySound("ShapeMove");
}

void DraggableShape::OnDrag(const PointerEventData& eventData) {
  if (!dragged_ || SpawnerPaused()) return;
  const GameController* controller = gameController();
  Vec2 point = eventData.worldPosition;
  if (const Camera* camera = controller->GameCamera)
    point = camera->ScreenToWorld(eventData.position, GetScene().ScreenSize());
  Object().SetPosition({point, Object().Position().z});

  SellController* sell = controller->SellController;
  const bool overZone = IsSellZone(eventData.HoveredObject());
  if (!sellHovering && overZone) {
    sellHovering = true;
    if (sell) sell->OnSellHoverStart();
    return;
  }
  if (!sellHovering) return;
  if (!overZone) {
    sellHovering = false;
    if (sell) sell->OnSellHoverEnd();
  }
}

void DraggableShape::OnEndDrag(const PointerEventData& eventData) {
  if (!dragged_) return;
  dragged_ = false;
  GameController* controller = gameController();
  SellController* sell = controller->SellController;
  // Released while the spawner is paused (the level-up screen opened during the drag): the shape goes home
  // rather than stay under a finger that has gone.
  const bool paused = SpawnerPaused();
  const bool wasHovering = sellHovering;

  Lift(false);
  sellHovering = false;
  if (!paused && IsSellZone(eventData.HoveredObject()) && sell) {
    sell->Sell(*this);
  } else {
    if (sell) {
      if (paused && wasHovering) sell->OnSellHoverEnd();
      sell->OnShapeDrop();
    }
    if (MergeController* merge = controller->MergeController; merge && !paused)
      merge->HandleShapeDrop(*this);
    else
      OnSnap();
  }
  if (Collider* collider = targetCollider.Get()) collider->SetEnabled(true);
  IgnoreOverlaps();
  if (ShapeAnimator* animator = shapeAnimator.Get()) animator->OnDragEnd();
  PlaySound("ShapeMove");
}

void DraggableShape::OnSnap() {
  GridCell* own = Cell();
  if (!own) return;
  const Ref<DraggableShape> self = RefAs<DraggableShape>();
  const auto settle = [self] {
    DraggableShape* shape = self.Get();
    if (GridCell* cell = shape ? shape->Cell() : nullptr) shape->Object().SetPosition(cell->Object().Position());
  };
  if (ShapeAnimator* animator = shapeAnimator.Get())
    animator->MoveTo(*own, settle);
  else
    settle();
}

}  // namespace gf
