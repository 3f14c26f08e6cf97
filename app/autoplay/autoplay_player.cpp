/*
 * Each physics tick records where the balls are, then either advances the gesture in progress or
 * counts down to the next look. A look builds a fresh TableView, hands it to ChooseAction and
 * passes the chosen action, if there is one, to Act. Taps finish within that call, while an
 * unfinished drag stays in gesture_ and holds off further looks until it ends. Without an attached
 * session a tick does nothing.
 */
#include "app/autoplay/autoplay_player.h"

#include <cmath>

#include "app/autoplay/table_view.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "game/balls/ball.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/core/game_controller.h"

namespace gf {

AutoplayPlayer::~AutoplayPlayer() { Detach(); }

void AutoplayPlayer::Attach(GameSession& session) {
  Detach();
  session_ = &session;
  session.GetScene().AddSystem(*this, FramePhase::Physics);
  ticksToNextLook_ = kTicksBetweenLooks;
  watchedWave_ = -1;
  arrivals_.Clear();
}

// memory_ and actions_ are left alone, so what was remembered of the shop and the action count
// carry over to the next session.
void AutoplayPlayer::Detach() {
  if (session_) session_->GetScene().RemoveSystem(*this);
  session_ = nullptr;
  gesture_.reset();
  arrivals_.Clear();
}

void AutoplayPlayer::Step(const FrameTime& /*time*/) {
  if (!session_) return;
  WatchBalls();
  if (gesture_) {
    // The countdown stands still during a gesture, so the next look comes a full 20 ticks after
    // the drag ends.
    if (gesture_->Advance(session_->Input())) gesture_.reset();
    return;
  }
  if (--ticksToNextLook_ > 0) return;
  ticksToNextLook_ = kTicksBetweenLooks;
  const TableView view = ReadTableView(*session_, arrivals_.Counts());
  if (const std::optional<PlayerAction> action = ChooseAction(view, habits_, memory_)) Act(*action);
}

void AutoplayPlayer::WatchBalls() {
  const GameController* controller = session_->Controller();
  const BallWaveSpawner* spawner = controller ? controller->BallWaveSpawner : nullptr;
  const GridController* grid = controller ? controller->GridController : nullptr;
  if (!spawner || !grid || !spawner->root.Get()) return;
  // Every wave aims somewhere else: what the last one showed says nothing about this one.
  if (spawner->CurrentWave() != watchedWave_) {
    watchedWave_ = spawner->CurrentWave();
    arrivals_.Clear();
  }
  const SceneObject& balls = *spawner->root.Get();
  // A cell reaches half a spacing each way from its centre: with a spacing of 2, a centre at x = 4
  // covers 3 to 5, borders excluded.
  const Vec2 half = grid->cellSpacingUnits * 0.5f;
  std::vector<BallArrivals::BallOverCell> overCells;
  for (size_t i = 0; i < balls.ChildCount(); ++i) {
    const SceneObject& ball = balls.Child(i);
    if (ball.IsBeingDestroyed() || !ball.GetComponent<Ball>()) continue;
    const Vec2 at = ball.Position().XY();
    for (const Ref<GridCell>& reference : grid->GridCells()) {
      const GridCell* cell = reference.Get();
      if (!cell || !cell->IsUnlocked()) continue;
      const Vec2 centre = cell->Object().Position().XY();
      if (std::fabs(at.x - centre.x) >= half.x || std::fabs(at.y - centre.y) >= half.y) continue;
      overCells.push_back({&ball, cell->GridPosition()});
      break;
    }
  }
  // Runs even with no ball over a cell, so that old counts keep fading.
  arrivals_.Tick(overCells);
}

void AutoplayPlayer::Act(const PlayerAction& action) {
  ++actions_;
  if (action.kind == PlayerAction::Kind::Drag) {
    log::Info("Autoplay: drags from ({}, {}) to ({}, {}): {}", action.from.x, action.from.y, action.to.x, action.to.y,
              action.why);
    gesture_.emplace(action.from, action.to,
                     action.onScreen ? PointerGesture::Space::Screen : PointerGesture::Space::World);
    // The drag's first step is taken in the same tick as the look that chose it.
    if (gesture_->Advance(session_->Input())) gesture_.reset();
    return;
  }
  SceneObject* target = session_->GetScene().FindByName(action.name);
  if (!target) return;
  const SceneObject* hit = session_->Input().Tap(*target);
  log::Info("Autoplay: taps {}{}: {}", action.name, hit && hit != target ? " (reaching " + hit->Name() + ")" : "",
            action.why);
}

}  // namespace gf
