/*
 * Turns a released shape into a move, a merge, a swap or a return to its own cell. HandleShapeDrop
 * finds the cell under the shape and picks the outcome; the matching method starts the animation
 * and leaves the board change to a callback. Since the board stays as it was until that callback
 * runs, the callbacks hold Refs and look everything up again. The shape controller makes the
 * actual change to the board.
 */
#include "game/board/merge_controller.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"

namespace gf {
namespace {

// A shape whose merge is still playing out: the partners of a bounce, or the shape it made while it pops.
bool IsMerging(const DraggableShape& shape) {
  // A shape without an animator counts as not merging.
  const ShapeAnimator* animator = shape.shapeAnimator.Get();
  return animator && animator->InMergeAnimation();
}

}  // namespace

bool MergeController::CanMerge(const DraggableShape& a, const DraggableShape& b) const {
  // With a highest rank of 10, two shapes of rank 9 merge but two of rank 10 do not. The latter
  // cannot swap either, as their ranks are equal, so the dragged one returns to its cell.
  return gameController() && &a != &b && a.Rank() == b.Rank() && a.Rank() < gameSettings().MaximumRank() &&
         !IsMerging(a) && !IsMerging(b);
}

bool MergeController::CanSwap(const DraggableShape& a, const DraggableShape& b) const {
  return &a != &b && a.Rank() != b.Rank() && !IsMerging(a) && !IsMerging(b);
}

void MergeController::HandleShapeDrop(DraggableShape& shape) {
  GridController* grid = gameController() ? gameController()->GridController : nullptr;
  GridCell* cell = grid ? grid->GetCellWorld(shape.Object().Position()) : nullptr;
  // GetCellWorld also finds locked cells, so the lock has to be tested here.
  if (cell && cell->IsUnlocked()) {
    Shape* occupant = cell->GetShape();
    if (!occupant) {
      MoveShape(shape, *cell);
      return;
    }
    // A golden shape on the cell takes no drop.
    if (auto* other = dynamic_cast<DraggableShape*>(occupant)) {
      // A shape dropped on its own cell meets itself as the occupant. Both tests reject a shape
      // paired with itself, so it falls through to the snap below.
      if (CanMerge(shape, *other)) {
        MergeShapes(shape, *other, *cell);
        return;
      }
      if (CanSwap(shape, *other)) {
        SwapShapes(shape, *other);
        return;
      }
    }
  }
  shape.OnSnap();
}

void MergeController::MoveShape(DraggableShape& shape, GridCell& targetCell) {
  ShapeAnimator* animator = shape.shapeAnimator.Get();
  const Ref<MergeController> self = RefAs<MergeController>();
  const Ref<DraggableShape> moved = shape.RefAs<DraggableShape>();
  const Ref<GridCell> target = targetCell.RefAs<GridCell>();
  auto apply = [self, moved, target] {
    MergeController* merge = self.Get();
    DraggableShape* movedShape = moved.Get();
    GridCell* cell = target.Get();
    if (!merge || !movedShape || !cell) return;
    // The board did not change with the drop, so a purchase may have filled the cell in the meantime.
    const Shape* occupant = cell->GetShape();
    // The moved shape itself may be the occupant, which is no obstacle; only a different shape
    // sends it back.
    if (occupant && occupant != movedShape) {
      movedShape->OnSnap();
      return;
    }
    if (ShapeController* shapes = merge->gameController()->ShapeController) shapes->MoveShape(*movedShape, *cell);
  };
  // Without an animator there is no slide to wait for, so the board changes at once.
  if (animator)
    animator->MoveTo(targetCell, std::move(apply));
  else
    apply();
}

void MergeController::MergeShapes(DraggableShape& a, DraggableShape& b, GridCell& targetCell) {
  const Ref<MergeController> self = RefAs<MergeController>();
  const Ref<DraggableShape> dragged = a.RefAs<DraggableShape>();
  const Ref<DraggableShape> partner = b.RefAs<DraggableShape>();
  const Ref<GridCell> target = targetCell.RefAs<GridCell>();
  auto complete = [self, dragged, partner, target] {
    MergeController* merge = self.Get();
    DraggableShape* aShape = dragged.Get();
    DraggableShape* bShape = partner.Get();
    GridCell* cell = target.Get();
    // A restart during the bounce has already cleared the board: nothing is left to merge.
    if (!merge || !aShape || !bShape || !cell) return;
    ShapeController* shapes = merge->gameController()->ShapeController;
    if (!shapes) return;
    DraggableShape* merged = shapes->MergeShapes(*aShape, *bShape, *cell);
    // The merged shape is a new one with its own animator, and its pop starts only once it stands
    // on the board.
    if (ShapeAnimator* animator = merged ? merged->shapeAnimator.Get() : nullptr) animator->OnMergeCompleted();
  };
  ShapeAnimator* aAnimator = a.shapeAnimator.Get();
  // Only the dragged shape's bounce carries the callback, so the pair is merged once, not once per
  // animator. It is passed as a copy because the fallback below may still need it.
  if (aAnimator) aAnimator->MergeShape(targetCell, {1, 0, 0}, complete);
  if (ShapeAnimator* bAnimator = b.shapeAnimator.Get()) bAnimator->MergeShape(targetCell, {-1, 0, 0});
  PlaySound(gameController(), "Merge");
  if (!aAnimator) complete();
}

void MergeController::SwapShapes(DraggableShape& a, DraggableShape& b) {
  GridCell* aCell = a.Cell();
  GridCell* bCell = b.Cell();
  // A swap needs a cell on both sides; if either is missing, the dragged shape goes back and the
  // other is left alone.
  if (!aCell || !bCell) {
    a.OnSnap();
    return;
  }
  const Ref<MergeController> self = RefAs<MergeController>();
  const Ref<DraggableShape> aRef = a.RefAs<DraggableShape>();
  const Ref<DraggableShape> bRef = b.RefAs<DraggableShape>();
  auto apply = [self, aRef, bRef] {
    MergeController* merge = self.Get();
    DraggableShape* aShape = aRef.Get();
    DraggableShape* bShape = bRef.Get();
    if (!merge || !aShape || !bShape) return;
    if (ShapeController* shapes = merge->gameController()->ShapeController) shapes->SwapShapes(*aShape, *bShape);
  };
  // The partner slides without a callback; the end of the dragged shape's slide exchanges both
  // cells in one step.
  if (ShapeAnimator* bAnimator = b.shapeAnimator.Get()) bAnimator->MoveTo(*aCell);
  if (ShapeAnimator* aAnimator = a.shapeAnimator.Get())
    aAnimator->MoveTo(*bCell, std::move(apply));
  else
    apply();
}

}  // namespace gf
