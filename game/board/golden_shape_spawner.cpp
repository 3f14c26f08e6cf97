/*
 * Counts down to the next golden shape and places it on the board. Update lowers the timer unless
 * TimerFrozen holds it, and an expired timer leads to SpawnShape, which records the new shape and
 * starts the next interval. A restored shape enters through LoadShape into the same reference, so
 * it holds the timer just as a spawned one does.
 */
#include "game/board/golden_shape_spawner.h"

#include "engine/core/scene_object.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/golden_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

void GoldenShapeSpawner::OnInitialize() {
  GameController* controller = gameController();
  // The shape controller restores the board before this component's step of the restart sequence; the shape it
  // restored is picked up from the board, and later loads through the event.
  spawnedShape_ = {};
  if (ShapeController* shapes = controller->ShapeController) {
    for (const Ref<Shape>& shape : shapes->SpawnedShapes())
      if (auto* golden = dynamic_cast<GoldenShape*>(shape.Get())) LoadShape(*golden);
    loaded_ = shapes->GoldenShapeLoaded.Subscribe([this](GoldenShape& shape) { LoadShape(shape); });
  }
  // The interval is drawn even beside a restored shape; it stays untouched until that shape is
  // gone.
  DrawInterval();
}

void GoldenShapeSpawner::DrawInterval() { timer = gameSettings().GoldenShapeSettings.SpawnInterval; }

void GoldenShapeSpawner::LoadShape(GoldenShape& shape) { spawnedShape_ = shape.RefAs<GoldenShape>(); }

bool GoldenShapeSpawner::TimerFrozen() const {
  const GameController* controller = gameController();
  if (!controller) return true;
  const BallWaveSpawner* waves = controller->BallWaveSpawner;
  const GoldenShape* living = spawnedShape_.Get();
  // A shape already marked for destruction no longer holds the timer, though its reference may
  // still resolve.
  return controller->IsTutorial() || (waves && waves->IsPaused()) || (living && !living->Object().IsBeingDestroyed());
}

void GoldenShapeSpawner::Update() {
  if (!IsInitialized() || TimerFrozen()) return;
  timer -= Time().deltaTime;
  if (timer <= 0) SpawnShape();
}

void GoldenShapeSpawner::SpawnShape() {
  GameController* controller = gameController();
  GridController* grid = controller ? controller->GridController : nullptr;
  ShapeController* shapes = controller ? controller->ShapeController : nullptr;
  // Returning before DrawInterval leaves the timer at or below zero, so Update tries again on its
  // next unfrozen frame.
  if (!grid || !shapes || !grid->HasSpotAvailable()) return;
  GridCell* cell = grid->GetRandomEmptyCell();
  if (!cell) return;
  if (GoldenShape* shape = shapes->SpawnGoldenShape(*cell)) spawnedShape_ = shape->RefAs<GoldenShape>();
  DrawInterval();
}

}  // namespace gf
