// Headless speed: game seconds per wall-clock second of the whole headless run (the session's scene with every
// service: the tick clock, the script player, physics, tweens, the scripted ads) on the built-in scene, with a
// given number of balls in flight over a full board.
//
// Waves fire a ball every half second or so, so the benchmark makes its balls itself: the wave spawner's ball
// template instantiated at the turret's height, thrown at a seeded random velocity, with health high enough that
// they leave the field rather than break; before every tick the balls that have left are replaced, so the count
// stays put. The replacements appear at random points across the field's width rather than all at the muzzle:
// with 300 balls one leaves nearly every tick, and balls made one a tick on one point would pile into a cluster
// that no wave (a ball every 0.12 s at the fastest frenzy) ever builds. The
// baseline is the same run with no ball, measured in the same run: the ratios show what the balls cost.
// The goal: at least 100 times real time with 50 balls in flight.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "game/balls/ball.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "ratio_reporter.h"

namespace gf {
namespace {

constexpr int kBallHealth = 1'000'000;
constexpr int kWarmUpTicks = 120;
constexpr float kFieldHalfWidth = 4.f;  // inside the screen edges (at +-4.5)
constexpr double kGoal = 100;           // game seconds per wall-clock second with 50 balls

CommandLineOptions BenchOptions() {
  CommandLineOptions options;
  options.headless = true;
  options.seed = 2026;
  options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
  return options;
}

// The headless run, its board full and its balls kept at a count.
class BusyGame {
 public:
  explicit BusyGame(int balls) : runner_(BenchOptions()), balls_(static_cast<size_t>(balls)) {
    if (auto failure = runner_.Prepare()) {
      std::fprintf(stderr, "headless run: %s\n", failure->c_str());
      std::abort();
    }
    runner_.Session().GetScene().Tick();  // the scene starts
    controller_ = runner_.Session().Controller();
    if (!controller_ || !controller_->GridController || !controller_->ShapeController ||
        !controller_->BallWaveSpawner || !controller_->BallWaveSpawner->ballEmitter) {
      std::fprintf(stderr, "the built-in scene lacks the grid, the shapes, the wave spawner or the turret\n");
      std::abort();
    }
    FillBoard();
  }

  void Tick() {
    TopUp();
    runner_.Session().GetScene().Tick();
  }
  // Balls made so far, the first fill included.
  int BallsMade() const { return ballsMade_; }

 private:
  // Every cell open and a shape on each, as late in the game, on the game the restart sequence has started.
  void FillBoard() {
    GameController& controller = *controller_;
    if (!controller.IsRunning() || !controller.ShapeController->IsInitialized()) {
      std::fprintf(stderr, "the game did not start: its restart sequence did not run\n");
      std::abort();
    }
    controller.GridController->ProcessCells(1000);
    std::mt19937 ranks(99);
    while (GridCell* cell = controller.GridController->GetFirstEmptyCell())
      if (!controller.ShapeController->SpawnShape(static_cast<int>(ranks() % 12), *cell)) break;
    // The wave cycle goes on (strikes complete waves, the next ones begin) but fires nothing: the count in
    // flight is the benchmark's.
    controller.BallWaveSpawner->Pause();
  }

  void TopUp() {
    BallWaveSpawner& spawner = *controller_->BallWaveSpawner;
    const ObjectTemplate& ballTemplate = spawner.BallTemplate() ? spawner.BallTemplate() : spawner.defaultBallTemplate;
    const Vec3 turret = spawner.ballEmitter->Object().Position();
    std::uniform_real_distribution<float> across(-kFieldHalfWidth, kFieldHalfWidth);
    std::uniform_real_distribution<float> speed(-3.f, 3.f);
    for (Ref<Ball>& slot : balls_) {
      if (slot) continue;
      SceneObject* made = runner_.Session().GetScene().Instantiate(ballTemplate, spawner.root.Get());
      Ball* ball = made ? made->GetComponent<Ball>() : nullptr;
      if (!ball) std::abort();
      made->SetPosition({across(random_), turret.y, turret.z});
      ball->Initialize(*controller_);
      ball->SetOptions(kBallHealth, 1, spawner.CurrentWave());
      if (auto* body = made->GetComponent<RigidBody>()) body->SetVelocity({speed(random_), speed(random_) - 2});
      slot = ball->RefAs<Ball>();
      ++ballsMade_;
    }
  }

  HeadlessRunner runner_;
  GameController* controller_ = nullptr;
  std::vector<Ref<Ball>> balls_;
  std::mt19937 random_{7};
  int ballsMade_ = 0;
};

void BM_HeadlessGame(benchmark::State& state) {
  log::SetStderrEnabled(false);
  const int balls = static_cast<int>(state.range(0));
  BusyGame game(balls);
  for (int tick = 0; tick < kWarmUpTicks; ++tick) game.Tick();
  const int madeBefore = game.BallsMade();
  for (auto _ : state) game.Tick();
  state.counters["balls_made_per_tick"] =
      static_cast<double>(game.BallsMade() - madeBefore) / static_cast<double>(state.iterations());
  state.counters["game_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * FrameTime::kTickSeconds,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGame)->ArgName("balls")->Arg(0)->Arg(50)->Arg(300)->MinTime(3)->Unit(benchmark::kMicrosecond);

std::string Name(int balls) { return "BM_HeadlessGame/balls:" + std::to_string(balls) + "/min_time:3.000"; }
const int kPairs = (bench::RatioReporter::Compare(Name(50), Name(0)), bench::RatioReporter::Compare(Name(300), Name(0)),
                    bench::RatioReporter::Compare(Name(300), Name(50)), 0);

// Prints game seconds per wall second for each count after the table, with the goal.
class SpeedReporter : public bench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const double microseconds = run.GetAdjustedRealTime();
        if (microseconds > 0) speeds_[run.benchmark_name()] = FrameTime::kTickSeconds * 1e6 / microseconds;
      }
  }
  void Finalize() override {
    RatioReporter::Finalize();
    std::printf("\nGame seconds per wall-clock second (one tick = 1/60 s of game):\n");
    for (const auto& [name, speed] : speeds_) {
      std::printf("  %-28s %9.0fx real time", name.c_str(), speed);
      if (name == Name(50)) std::printf("   (goal >= %.0fx: %s)", kGoal, speed >= kGoal ? "met" : "MISSED");
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> speeds_;
};

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
  (void)gf::kPairs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  gf::SpeedReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
