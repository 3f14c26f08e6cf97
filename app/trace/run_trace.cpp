/*
 * Samples the attached session on each tick and appends CSV rows when a wave completes or game
 * time crosses a minute. Step updates the tally before it decides on a row, so the row's counts
 * include the current tick. The tally and the file outlive a session, while the wave flag and the
 * next minute start afresh with each Attach.
 */
#include "app/trace/run_trace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/game_session.h"
#include "engine/core/scene.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/shop/gem_counter.h"

namespace gf {

namespace {

constexpr double kSampleSeconds = 60;

std::string BoardRanks(const GameController& controller) {
  std::vector<int> ranks;
  if (controller.ShapeController)
    for (const Ref<Shape>& reference : controller.ShapeController->SpawnedShapes())
      if (const auto* shape = dynamic_cast<const DraggableShape*>(reference.Get())) ranks.push_back(shape->Rank());
  // Sorting through reverse iterators puts the highest first: ranks 1, 3, 2 become "3 2 1".
  std::sort(ranks.rbegin(), ranks.rend());
  std::string text;
  for (int rank : ranks) {
    if (!text.empty()) text += ' ';
    text += std::to_string(rank);
  }
  return text;
}

// A text cell as CSV wants it: quoted when it holds a separator or a quote.
std::string Cell(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted(1, '"');
  for (char c : text) {
    // A quote inside the cell is doubled, so 5" is written as "5""".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace

std::unique_ptr<RunTrace> RunTrace::Open(const std::string& path, std::string& problem) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << kTraceHeader << "\n" << std::flush;
  // Checked after the flush, so one test catches both a failed open and a failed write of the
  // header.
  if (!file) {
    problem = fmt::format("--trace: cannot write the trace to {}", path);
    return nullptr;
  }
  return std::make_unique<RunTrace>(std::move(file));
}

RunTrace::~RunTrace() { Detach(); }

void RunTrace::Attach(GameSession& session) {
  Detach();
  session_ = &session;
  session.GetScene().AddSystem(*this, FramePhase::Physics);
  waveWasCompleted_ = false;
  // Left empty until the first Step that finds a controller, as only then is there a game time to
  // count from.
  nextMinute_.reset();
}

void RunTrace::Detach() {
  if (session_) session_->GetScene().RemoveSystem(*this);
  session_ = nullptr;
}

void RunTrace::Step(const FrameTime& /*time*/) {
  GameController* controller = session_ ? session_->Controller() : nullptr;
  if (!controller) return;
  tally_.Watch(*controller);
  const double gameTime = controller->GameTime();
  // The next whole minute strictly after now: 130.5 gives 180, and exactly 120 also gives 180.
  if (!nextMinute_) nextMinute_ = (std::floor(gameTime / kSampleSeconds) + 1) * kSampleSeconds;
  // Only the change to completed writes a row; the flag may stay set for many ticks. If a minute
  // falls on the same tick, the wave row comes first.
  if (controller->WaveCompleted() && !waveWasCompleted_) WriteRow("wave");
  waveWasCompleted_ = controller->WaveCompleted();
  if (gameTime >= *nextMinute_) {
    WriteRow("minute");
    // Worked out from the current time, not by adding 60, so a jump from 179 to 305 writes one row
    // and waits for 360.
    nextMinute_ = (std::floor(gameTime / kSampleSeconds) + 1) * kSampleSeconds;
  }
}

// Expects a controller, which Step has checked. Other parts may be absent: no spawner gives zeros,
// no score a default balance, no gem counter an empty cell. The balance joins value and exponent,
// as in 1.5e6.
void RunTrace::WriteRow(const char* event) {
  const GameController& controller = *session_->Controller();
  const BallWaveSpawner* spawner = controller.BallWaveSpawner;
  BigValue balance;
  if (controller.uiController && controller.uiController->score) balance = controller.uiController->score->LastValue();
  const std::string gems = controller.GemCounter ? std::to_string(controller.GemCounter->Gems()) : "";
  file_ << fmt::format("{},{:.3f},{},{},{}e{},{},{},{},{},{},{},{}\n", event, controller.GameTime(),
                       spawner ? spawner->CurrentWave() : 0, spawner ? spawner->NextWaveScoreThreshold() : 0,
                       balance.coreValue, balance.coreExponent, Cell(balance.ValueString()), gems,
                       BoardRanks(controller), tally_.ballsFired, tally_.purchases, tally_.merges, tally_.adsWatched)
        << std::flush;
}

}  // namespace gf
