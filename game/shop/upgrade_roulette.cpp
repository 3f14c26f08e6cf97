/*
 * Upgrades one random shape through a timed routine. The winner is drawn before the first
 * highlight, the highlights then walk over the candidates, and Upgrade swaps the winner for a
 * shape one rank higher on the same cell. The routine handle is the only state kept between calls:
 * it blocks a second run and lets a restart cancel the first.
 */
#include "game/shop/upgrade_roulette.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/core/play_sound.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/settings/rate_us_controller.h"
#include "game/shop/roulette_walk.h"

namespace gf {

std::vector<DraggableShape*> UpgradeRoulette::Candidates() const {
  std::vector<DraggableShape*> candidates;
  const GameController* controller = gameController();
  if (!controller || !controller->ShapeController) return candidates;
  const int maximumRank = gameSettings().MaximumRank();
  for (const Ref<Shape>& entry : controller->ShapeController->SpawnedShapes())
    if (auto* shape = dynamic_cast<DraggableShape*>(entry.Get()); shape && shape->Rank() < maximumRank)
      candidates.push_back(shape);
  // Gives reading order: shapes at (2, 5), (0, 3) and (1, 5) come out as (1, 5), (2, 5), (0, 3).
  // Heights are compared exactly, so shapes share a row only when their y values are equal.
  std::stable_sort(candidates.begin(), candidates.end(), [](const DraggableShape* a, const DraggableShape* b) {
    const Vec3 pa = a->Object().Position();
    const Vec3 pb = b->Object().Position();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
  return candidates;
}

void UpgradeRoulette::OnInitialize() {
  if (!IsRolling()) return;
  // Stopping the routine also drops its closing call that plays the waves, so that call is made
  // here instead.
  StopRoutine(routine_);
  if (BallWaveSpawner* waves = gameController()->BallWaveSpawner) waves->Play();
}

void UpgradeRoulette::StartRoulette() {
  if (IsRolling()) return;
  // The routine draws an index below the number of candidates, so it must not start with none.
  if (Candidates().empty()) {
    log::Error("UpgradeRoulette: no shape below the top rank to upgrade");
    return;
  }
  routine_ = StartRoutine(PlayRouletteAnimation());
}

Routine UpgradeRoulette::PlayRouletteAnimation() {
  GameController& controller = *gameController();
  const std::vector<DraggableShape*> candidates = Candidates();
  const int count = static_cast<int>(candidates.size());
  Random& random = controller.services.random ? *controller.services.random : Random::Shared();
  const int chosen = random.Range(0, count);
  // The shapes are held by reference across the waits: a destroyed one reads as none.
  std::vector<Ref<DraggableShape>> shapes;
  for (DraggableShape* shape : candidates) shapes.push_back(shape->RefAs<DraggableShape>());
  for (int step = 0; step < stepCount; ++step) {
    // The share runs from 0 up to just short of 1: with 12 steps the last one evaluates the curve
    // at 11 / 12, about 0.92.
    const float delay = betweenDelay.Evaluate(static_cast<float>(step) / static_cast<float>(stepCount));
    const int target = RouletteTarget(step, chosen, stepCount, count);
    // A shape that has gone or left its cell gets no highlight, but the sound and the wait still
    // follow, so the run keeps its length.
    if (DraggableShape* shape = shapes[static_cast<size_t>(target)].Get(); shape && shape->Cell()) {
      shape->Cell()->AnimateRoulette();
      Highlighted.Invoke(target, *shape->Cell());
    }
    PlaySound(&controller, "Roulette");
    co_await WaitSeconds(delay);
  }
  // If the winner has gone, nothing is upgraded, yet the waves are still released below.
  if (DraggableShape* shape = shapes[static_cast<size_t>(chosen)].Get()) Upgrade(*shape);
  if (BallWaveSpawner* waves = controller.BallWaveSpawner) waves->Play();
  // The routine still counts as running during this second, so a new start is ignored until it is
  // over.
  co_await WaitSeconds(1);
  if (RateUsController* rateUs = controller.rateUsController) rateUs->HandleRateUs();
}

void UpgradeRoulette::Upgrade(DraggableShape& chosen) {
  GameController& controller = *gameController();
  ShapeController* shapes = controller.ShapeController;
  // Cell and rank are read before DestroyShape, because the new shape needs both and the old one
  // must not be used afterwards.
  GridCell* cell = chosen.Cell();
  if (!shapes || !cell) return;
  const int rank = chosen.Rank() + 1;
  shapes->DestroyShape(chosen, 0);
  DraggableShape* upgraded = shapes->SpawnShapeTransient(rank, *cell);
  shapes->SaveShapes();
  PlaySound(&controller, "LevelComplete");
  TweenManager* tweens = controller.services.tweens;
  // The swap is already saved at this point, so without a tween manager only the finishing
  // animation is lost.
  if (!tweens) return;
  tweens->Complete("Shape_Spawn", false);
  const ShapeAnimator* animator = upgraded ? upgraded->shapeAnimator.Get() : nullptr;
  if (const SpriteRenderer* sprite = animator ? animator->sprite.Get() : nullptr)
    tweens->Restart(sprite->Object(), kFinishTween);
}

}  // namespace gf
