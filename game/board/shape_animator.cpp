/*
 * Animates a shape's sprite from two sources: slides and merge bounces built here as sequences and
 * kept in moves_, and tweens declared on the sprite's object, restarted by id. SpriteIsTweening
 * asks both sources, and the squash routine and the blink countdown hold still while it returns
 * true. A slide or bounce that lacks its sprite or tween manager runs its completion at once, so
 * game steps placed in a completion still happen.
 */
#include "game/board/shape_animator.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_animations.h"
#include "engine/tween/tween_manager.h"
#include "game/board/grid_cell.h"

namespace gf {

SceneObject* ShapeAnimator::SpriteObject() const {
  SpriteRenderer* picture = sprite.Get();
  return picture ? &picture->Object() : nullptr;
}

bool ShapeAnimator::SpriteIsTweening() {
  // Handles that stopped playing are dropped here and nowhere else; Update calls this every frame,
  // which keeps moves_ short.
  std::erase_if(moves_, [](const TweenHandle& move) { return !move.IsPlaying(); });
  if (!moves_.empty()) return true;
  SceneObject* object = SpriteObject();
  return object && spriteTweens_.AnyPlaying(*object);
}

void ShapeAnimator::RestartOnSprite(std::string_view id) const {
  if (SceneObject* object = SpriteObject()) RestartTweenAnimations(*object, id);
}

void ShapeAnimator::MoveTo(GridCell& cell, Completion completion) {
  SceneObject* object = SpriteObject();
  TweenManager* manager = tweens.Get();
  if (!object || !manager) {
    if (completion) completion();
    return;
  }
  // The callback holds a reference instead of a bare this, because the completion it runs first
  // may destroy the shape; the animator is looked up again only afterwards.
  const Ref<ShapeAnimator> self = RefAs<ShapeAnimator>();
  Sequence sequence = manager->NewSequence();
  moves_.push_back(sequence);
  sequence.Append(manager->Move(*object, cell.Object().Position(), kMoveSeconds).SetEase(Ease::InOutQuad))
      .OnComplete([self, completion = std::move(completion)] {
        if (completion) completion();
        ShapeAnimator* animator = self.Get();
        if (!animator) return;
        if (SceneObject* picture = animator->SpriteObject()) picture->SetLocalPosition({});
        animator->OnShake();
      });
}

void ShapeAnimator::MergeShape(GridCell& cell, Vec3 direction, Completion completion) {
  // Set ahead of the early return, so a merge without a sprite or manager also counts as merging.
  isMerging_ = true;
  SceneObject* object = SpriteObject();
  TweenManager* manager = tweens.Get();
  if (!object || !manager) {
    if (completion) completion();
    return;
  }
  const Vec3 target = cell.Object().Position();
  Sequence sequence = manager->NewSequence();
  moves_.push_back(sequence);
  // With the cell at x = 2 and a direction of 0.5 along x, the sprite goes to 2.5 in 0.125 s,
  // shakes there for 0.25 s and reaches 2 in another 0.125 s.
  sequence.Append(manager->Move(*object, target + direction, kMoveSeconds).SetEase(Ease::OutQuad))
      .Append(manager->ShakePosition(*object, kMergeShakeSeconds, 0.1f, 100, 90, true))
      .Append(manager->Move(*object, target, kMoveSeconds).SetEase(Ease::InQuad));
  if (completion) sequence.OnComplete(std::move(completion));
}

void ShapeAnimator::OnShake() {
  StopAllRoutines();
  // An inactive shape gets no new squash, though one already waiting has been cancelled.
  if (Object().ActiveInHierarchy()) StartRoutine(Squash());
}

Routine ShapeAnimator::Squash() {
  while (SpriteIsTweening()) co_await NextFrame{};
  // The scale goes back to 1 first, so the hit tween starts from full size whatever earlier tweens
  // left behind.
  if (SceneObject* object = SpriteObject()) object->SetLocalScale({1, 1, 1});
  RestartOnSprite("Shape_Hit");
}

void ShapeAnimator::OnDragStart() {
  // A squash left waiting would run once the drag tween ended and reset the scale while the shape
  // may still be held.
  StopAllRoutines();
  RestartOnSprite("Shape_Drag");
}

void ShapeAnimator::OnDragEnd() {
  if (SceneObject* object = SpriteObject()) PlayTweenAnimationsBackwards(*object, "Shape_Drag");
}

void ShapeAnimator::OnSpawn() { RestartOnSprite("Shape_Spawn"); }
void ShapeAnimator::OnFreeShapeSpawn() { RestartOnSprite("FreeShape_Spawn"); }
void ShapeAnimator::OnMergeCompleted() { RestartOnSprite(kMergePopTween); }

bool ShapeAnimator::InMergeAnimation() const {
  if (isMerging_) return true;
  const SceneObject* object = SpriteObject();
  if (!object) return false;
  // The pop is a declared tween and not in moves_, so it is found by its id among the object's
  // components.
  for (const auto& component : object->Components())
    if (const auto* tween = dynamic_cast<const TweenAnimation*>(component.get());
        tween && tween->Id() == kMergePopTween && tween->IsPlaying())
      return true;
  return false;
}

void ShapeAnimator::PlayBlink() {
  SceneObject* object = SpriteObject();
  if (!object) return;
  for (size_t i = 0; i < object->ChildCount(); ++i) RestartTweenAnimations(object->Child(i), "Blink");
}

// Without a first random delay the timer would start at 0 and the sprite would blink on its first
// tween-free frame.
void ShapeAnimator::Start() { idleTimer = idleDelay.GetRandom(); }

void ShapeAnimator::Update() {
  if (SpriteIsTweening()) return;
  // Only tween-free frames count down. With 0.01 s left, a frame of 0.016 s brings the timer to
  // -0.006, which triggers the blink; the overshoot is dropped when a new delay is drawn.
  idleTimer -= Time().deltaTime;
  if (idleTimer < 0) {
    idleTimer = idleDelay.GetRandom();
    PlayBlink();
  }
}

}  // namespace gf
