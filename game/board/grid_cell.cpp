#include "game/board/grid_cell.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_animations.h"
#include "game/board/shape.h"

namespace gf {

Shape* GridCell::GetShape() const {
  Shape* shape = occupyingShape_.Get();
  if (!shape || shape->IsDestroyed() || shape->Object().IsBeingDestroyed()) return nullptr;
  return shape;
}

void GridCell::UnlockCell(int currentWave) {
  isUnlocked_ = true;
  UpdateState();
  // Repeat calls in later waves stay quiet: with unlockWave 3, wave 3 plays the animation and wave
  // 4 does not.
  if (unlockWave == currentWave)
    if (TweenAnimation* animation = unlockAnimation.Get()) animation->Restart();
}

void GridCell::UpdateState() { Object().SetActive(isUnlocked_); }

void GridCell::AnimateRoulette() {
  TweenAnimation* animation = unlockAnimation.Get();
  if (!animation) return;
  SceneObject& visual = animation->Object();
  RestartTweenAnimations(visual, "Grid_Roulette");
  // The highlight a player follows is drawn by the visual's children (a glow over the cell), which the punch
  // carries along.
  for (size_t i = 0; i < visual.ChildCount(); ++i) RestartTweenAnimations(visual.Child(i), "Grid_Roulette");
}

void GridCell::SetShape(Shape& shape) {
  shape.OnCellSet(*this);
  occupyingShape_ = shape.RefAs<Shape>();
}

}  // namespace gf
