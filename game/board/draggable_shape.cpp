/*
 * Covers what a board shape does outside a drag: working out its earning, reacting to a ball,
 * settling on a cell and ignoring overlapping colliders. Earning feeds the text shown by
 * HandleCollision, and the drag code calls IgnoreOverlaps at the end of a drop.
 */
#include "game/board/draggable_shape.h"

#include <span>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/board/earning.h"
#include "game/board/shape_animator.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

void DraggableShape::OnInitialize() { thisTransform = &Object(); }

int32_t DraggableShape::Earning() const {
  const ShapeSettingsGroup& settings = gameSettings().WaveSettings.ShapeSettings;
  // With a base of 10 and a multiplier of 2.5, rank 2 gives 10 x 6 = 60, since 6.25 is cut to 6.
  return ShapeEarning(settings.BaseEarning, settings.EarningMultiplier, rank);
}

void DraggableShape::HandleCollision(Ball& /*ball*/) {
  if (ShapeAnimator* animator = shapeAnimator.Get()) animator->OnShake();
  const GameController* controller = gameController();
  if (!controller) return;  // not on the board yet: a template being checked, say
  const float multiplier = controller->CurrencyBoostActive
                               ? static_cast<float>(gameSettings().CurrencyBoostSettings.CurrencyMultiplier)
                               : 1.0f;
  // An earning of 60 shows as 120 while a boost with multiplier 2 runs, and as 60 otherwise.
  ShowEarningsText(BigValue(static_cast<double>(static_cast<float>(Earning()) * multiplier)));
  PlaySound("GloopImpact");
}

void DraggableShape::OnCellSet(GridCell& gridCell) {
  Shape::OnCellSet(gridCell);
  Object().SetPosition(gridCell.Object().Position());
}

// OnEndDrag calls this after switching the collider back on. Without a collider, controller or
// physics world it does nothing and returns 0.
int DraggableShape::IgnoreOverlaps() {
  Collider* own = targetCollider.Get();
  GameController* controller = gameController();
  PhysicsWorld* world = controller ? controller->services.physics : nullptr;
  if (!own || !world) return 0;
  const int count = own->Overlap(contactFilter, std::span<Collider*>(overlaps));
  // Only the first count entries belong to this query; later slots may hold pointers from an
  // earlier drop.
  for (int i = 0; i < count; ++i) world->IgnoreCollision(*own, *overlaps[static_cast<size_t>(i)]);
  return count;
}

}  // namespace gf
