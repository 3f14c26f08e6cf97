/*
 * Starts the tutorial's wave, leads the player to one cell and ends the tutorial when a wave
 * completes. OnTutorialStart settles the target cell before showing the hand. Update then only
 * watches that cell: a shape on it sets moveCompleted and hides the hand but does not finish the
 * frame. The finish comes from the OnWaveCompleted listener made in OnInitialize, so CompleteFrame
 * has to cope with the move made or not.
 */
#include "game/tutorial/move_shape_tutorial.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/wave_settings_draw.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/tutorial/tutorial_analytics.h"
#include "game/tutorial/tutorial_hand_moving.h"
#include "game/tutorial/tutorial_rules.h"

namespace gf {

namespace {
Ref<GridCell> CellAt(const GridController& grid, Vec2 position) {
  GridCell* cell = grid.GetCell(position);
  return cell ? cell->RefAs<GridCell>() : Ref<GridCell>();
}
}  // namespace

void MoveShapeTutorial::OnInitialize() {
  // Held in a connection, so a restart replaces the listener rather than adding a second one.
  waveCompleted_ = gameController()->OnWaveCompleted.Subscribe([this] { CompleteFrame(); });
}

void MoveShapeTutorial::OnTutorialStart() {
  Object().SetActive(true);
  moveCompleted = false;
  GameController& controller = *gameController();
  const std::vector<float>& angles = gameSettings().PredefinedWaveEmitterAngles;
  // The first predefined angle belongs to the tutorial; an empty list falls back to 0.
  const float tutorialAngle = angles.empty() ? 0 : angles.front();
  const GridCell* preferred = controller.GridController->GetCell({1, 2});
  // A missing preferred cell counts the same as an occupied one. The answer carries both the cell
  // and the angle to aim at.
  const MoveTarget target = ChooseMoveTarget(preferred && preferred->IsEmpty(), tutorialAngle);
  targetCell = CellAt(*controller.GridController, target.cell);
  // Comes before the early return below, so the wave runs even when no hand is shown.
  StartTutorialWave(target.emitterAngle);
  // A target the turret's stream cannot reach would teach a move under no balls, and the wave could never
  // complete: the frame leads to the cell the stream falls on instead, and a shape already standing there has
  // nothing left to move.
  if (const GridCell* streamCell = CellUnderStream(target.emitterAngle);
      streamCell && targetCell && !controller.BallWaveSpawner->AimStrikes(target.emitterAngle, *targetCell)) {
    if (!streamCell->IsEmpty()) {
      // Makes Update idle and tells CompleteFrame that there is no hand to hide.
      moveCompleted = true;
      return;
    }
    // Looked up again by position because CellUnderStream returns a const cell, while targetCell
    // holds a mutable one.
    targetCell = CellAt(*controller.GridController, streamCell->GridPosition());
  }
  const ShapeController* shapes = controller.ShapeController;
  Ref<SceneObject> from;
  if (shapes && !shapes->SpawnedShapes().empty())
    if (Shape* first = shapes->SpawnedShapes().front().Get()) from = first->Object().Self();
  Ref<SceneObject> to = targetCell ? targetCell->Object().Self() : Ref<SceneObject>();
  if (TutorialHandMoving* shown = animatedHand.Get()) shown->Show(from, to);
}

const GridCell* MoveShapeTutorial::CellUnderStream(float emitterAngle) const {
  const GameController& controller = *gameController();
  const BallWaveSpawner* spawner = controller.BallWaveSpawner;
  // The caller relies on this null: it stops its condition before BallWaveSpawner is dereferenced.
  if (!spawner) return nullptr;
  // Takes the first match in grid order. A cell whose UnlockWave is 3 is passed over while the
  // current wave is 1.
  for (const Ref<GridCell>& reference : controller.GridController->GridCells())
    if (const GridCell* cell = reference.Get();
        cell && cell->UnlockWave() <= spawner->CurrentWave() && spawner->AimStrikes(emitterAngle, *cell))
      return cell;
  return nullptr;
}

void MoveShapeTutorial::StartTutorialWave(float emitterAngle) {
  BallWaveSpawner* spawner = gameController()->BallWaveSpawner;
  if (!spawner) return;
  WaveSettings settings = DrawWaveSettings(gameSettings().WaveSettings, std::nullopt, Random::Shared());
  // Everything else stays as drawn; only the angle is forced, so the balls follow the aim the
  // target was chosen for.
  settings.EmitterAngle = emitterAngle;
  spawner->StartWave(settings);
}

void MoveShapeTutorial::Update() {
  if (moveCompleted) return;
  const GridCell* target = targetCell.Get();
  if (!target || target->IsEmpty()) return;
  moveCompleted = true;
  if (TutorialHandMoving* shown = animatedHand.Get()) shown->Hide();
}

void MoveShapeTutorial::CompleteFrame() {
  TutorialFrame::CompleteFrame();
  // With the move made, the hand was already hidden by Update or never shown.
  if (!moveCompleted)
    if (TutorialHandMoving* shown = animatedHand.Get()) shown->Hide();
  if (GameController* controller = gameController()) controller->EndTutorial();
  Object().SetActive(false);
  // Without this, every later wave would end the tutorial and send the event again.
  waveCompleted_.Disconnect();
  SendTutorialEvent(gameController(), "FTUE:Funnel:MoveShapeCompleted");
}

}  // namespace gf
