// One whole game frame (the physics step, every Update and LateUpdate, routines, tweens, contact delivery and
// what the strikes do: credits, shakes, floating texts, shrinking balls) on the default scene with a full board,
// against a bare Box2D world holding the same bodies, stepped side by side in the same run.
//
// Both worlds start from the same bodies, positions and velocities, and follow the same rule for a ball that
// falls out of the field: it is put back at the top with its launch velocity, so the number of balls in flight
// stays fixed. The game's balls strike far more often than they break (their health is high), so every frame
// carries the game's per-strike work. Each frame is timed separately; the report gives the mean and p99 per
// frame and their ratios.
//
// The worlds take turns of ten frames, alternating which starts, so that a drifting host speed reaches both
// alike. Not turns of one frame: a game steps one world frame after frame, its data still in the core's caches,
// and switching worlds every frame had each evict the other's, which doubled both frame times (the game's more,
// its data being more) and measured the eviction more than either world.
//
// A second run of each size leaves the floating earnings texts out (the shapes have no text template), to show
// what the texts and their tweens cost apart from the rest of a strike. The report also counts the texts
// showing at the end and the ones made during the measured frames. The balls start high, and the pool of texts
// that serves the strikes grows for several seconds after that, so the measurement starts after ten seconds of
// play: it is the frame of a board in full swing, not of its first seconds.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/tick_clock.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/store/save_store_committer.h"
#include "engine/tween/tween_manager.h"
#include "game/balls/ball.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/earnings_text.h"
#include "game/balls/screen_edge_collider.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_services.h"
#include "game/core/game_settings.h"
#include "game/core/scene_services.h"
#include "game/core/settings_loader.h"
#include "game/scene/game_component_loaders.h"

#include "frame_timing.h"
#include "raw_world_settings.h"

namespace gf {
namespace {

constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 600;
constexpr int kFramesPerTurn = 10;
constexpr float kRespawnBelow = -8.3f;  // under the bottom edge, above the kill trigger and the kill line
constexpr int kBallHealth = 1'000'000;

struct Launch {
  Vec2 position;
  Vec2 velocity;
};

std::vector<Launch> Launches(int count) {
  std::mt19937 random(4242);
  std::uniform_real_distribution<float> x(-4.0f, 4.0f);
  std::uniform_real_distribution<float> y(2.5f, 7.5f);
  std::uniform_real_distribution<float> speed(-2.5f, 2.5f);
  std::vector<Launch> launches(static_cast<size_t>(count));
  for (Launch& launch : launches) launch = {{x(random), y(random)}, {speed(random), speed(random)}};
  return launches;
}

// A temporary save folder for the game's store, removed at the end.
struct SaveFolder {
  std::filesystem::path path;
  SaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloopfall-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The default scene as the game plays it: a session's services (a tick clock, the save store committed at the end
// of every frame), a save past the tutorial, and the controller's own restart sequence, which hooks up every
// component (the balance saver among them) as a start of the game does. Then every cell is opened, a shape of a
// random rank put on each, and the balls launched. The waves' own balls are an hour away (their start delay), so
// the game's bodies stay the ones the raw world copies.
struct GameWorld {
  SaveFolder folder;
  AnalyticsRecorder analytics;
  SaveStore store{folder.path};
  PreferenceStore preferences{folder.path};
  TickClock clock{DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z").value_or(DateTime{})};
  SaveStoreCommitter committer{store};
  ComponentLoaders loaders;
  Scene scene;
  SceneServices stepped{scene};
  GameServices services;
  GameController* controller = nullptr;
  std::vector<Ref<Ball>> balls;
  std::vector<Launch> launches;

  GameWorld(const std::vector<Launch>& ballLaunches, bool floatingTexts) : launches(ballLaunches) {
    SettingsLoadResult settings = LoadDefaultGameSettings();
    if (!settings) {
      std::fprintf(stderr, "settings: %s\n", settings.errors.front().c_str());
      std::abort();
    }
    settings.settings->WaveSettings.BallSpawnSettings.StartDelaySeconds = {3600, 3600};
    scene.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*settings.settings));
    store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
    store.SaveBool(GameController::SAVEKEY_TUTORIAL, true);
    scene.AddSystem(clock, FramePhase::EndOfFrame);
    scene.AddSystem(committer, FramePhase::EndOfFrame);
    services = MakeGameServices(
        scene, stepped, nullptr,
        {.saveStore = &store, .preferenceStore = &preferences, .clock = &clock, .analytics = &analytics});
    RegisterGameComponentLoaders(loaders, services);
    SceneLoader loader(loaders);
    DataErrors errors;
    auto data = loader.Parse(*EmbeddedFile("scene.toml"), "scene.toml", errors);
    if (!data || !loader.Build(*data, scene, errors)) {
      std::fprintf(stderr, "scene: %s\n", errors.Text().c_str());
      std::abort();
    }
    controller = scene.FindByName("GameController")->GetComponent<GameController>();
    scene.Tick();  // the controller's Start: the restart sequence, then the game starts
    if (!controller->BallWaveSpawner->IsInitialized()) {
      std::fprintf(stderr, "the restart sequence did not run\n");
      std::abort();
    }
    controller->GridController->ProcessCells(100);
    std::mt19937 ranks(99);
    for (const Ref<GridCell>& cell : controller->GridController->GridCells()) {
      if (cell->GetShape()) continue;
      DraggableShape* shape = controller->ShapeController->SpawnShape(static_cast<int>(ranks() % 12), *cell);
      if (!floatingTexts) shape->EarningsText = {};
    }
    for (const Launch& launch : launches) {
      SceneObject* made = scene.Instantiate("Ball");
      made->SetPosition({launch.position});
      Ball& ball = *made->GetComponent<Ball>();
      ball.Initialize(*controller);
      ball.SetOptions(kBallHealth, 1, 1);
      made->GetComponent<RigidBody>()->SetVelocity(launch.velocity);
      balls.push_back(ball.RefAs<Ball>());
    }
  }
  ~GameWorld() {
    scene.RemoveSystem(committer);
    scene.RemoveSystem(clock);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void Frame() {
    scene.Tick();
    for (size_t i = 0; i < balls.size(); ++i) {
      Ball* ball = balls[i].Get();
      if (!ball || ball->position().y >= kRespawnBelow) continue;
      ball->set_position({launches[i].position});
      ball->Object().GetComponent<RigidBody>()->SetVelocity(launches[i].velocity);
    }
  }

  int LiveBalls() const {
    int live = 0;
    for (const Ref<Ball>& ball : balls) live += static_cast<bool>(ball);
    return live;
  }

  // Floating texts in the scene: made so far, and of those the ones showing now.
  struct TextCount {
    int made = 0;
    int showing = 0;
  };
  TextCount Texts() {
    std::vector<EarningsText*> texts;
    for (size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(texts);
    TextCount count;
    for (EarningsText* text : texts) {
      ++count.made;
      count.showing += text->Showing();
    }
    return count;
  }
};

// The same bodies made directly: the shapes' polygons where the game's board put them, the screen's sides and
// bottom, the kill triggers, and the balls; tuned and stepped as the game's scene tunes its world.
struct RawWorld {
  b2World world{{0, -9.81f}};
  bench::RawWorldSettings tuning;
  std::vector<b2Body*> balls;
  std::vector<Launch> launches;

  RawWorld(GameWorld& game, const std::vector<Launch>& ballLaunches)
      : tuning{game.stepped.physics.Settings()}, launches(ballLaunches) {
    tuning.Configure(world);
    std::vector<Collider*> colliders;
    for (size_t i = 0; i < game.scene.RootCount(); ++i) game.scene.Root(i).GetComponentsInChildren(colliders);
    for (Collider* collider : colliders) {
      if (collider->AttachedRigidBody()) continue;  // the balls, made below
      b2BodyDef def;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      fixture.friction = collider->Friction();
      fixture.restitution = collider->Bounciness();
      fixture.isSensor = collider->IsTrigger();
      tuning.Configure(fixture);
      const SceneObject& object = collider->Object();
      const Vec2 at = object.Position().XY();
      if (auto* polygon = dynamic_cast<PolygonCollider*>(collider)) {
        std::vector<b2Vec2> points;
        for (Vec2 p : polygon->Points()) points.push_back({at.x + p.x, at.y + p.y});
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        fixture.shape = &shape;
        body->CreateFixture(&fixture);
      } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
        b2PolygonShape shape;
        shape.SetAsBox(box->Size().x / 2, box->Size().y / 2, {at.x, at.y}, 0);
        fixture.shape = &shape;
        body->CreateFixture(&fixture);
      } else if (auto* edge = dynamic_cast<EdgeCollider*>(collider)) {
        b2EdgeShape shape;
        shape.SetTwoSided({edge->Start().x, edge->Start().y}, {edge->End().x, edge->End().y});
        fixture.shape = &shape;
        body->CreateFixture(&fixture);
      }
    }
    for (const Launch& launch : launches) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {launch.position.x, launch.position.y};
      def.linearVelocity = {launch.velocity.x, launch.velocity.y};
      b2Body* ball = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 0.17f;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.friction = 0.05f;
      fixture.restitution = 0.6f;
      tuning.Configure(fixture);
      ball->CreateFixture(&fixture);
      balls.push_back(ball);
    }
  }

  void Frame() {
    tuning.Step(world);
    for (size_t i = 0; i < balls.size(); ++i) {
      if (balls[i]->GetPosition().y >= kRespawnBelow) continue;
      balls[i]->SetTransform({launches[i].position.x, launches[i].position.y}, 0);
      balls[i]->SetLinearVelocity({launches[i].velocity.x, launches[i].velocity.y});
    }
  }
};

using bench::FrameStats;
using bench::Stats;
using bench::TimeFrame;

struct Result {
  int balls;
  bool texts;
  FrameStats game;
  FrameStats raw;
  double strikesPerFrame;
  int liveAtEnd;
  int textsShowing;  // at the end
  int textsMade;     // during the measured frames: a pool still growing makes them from the template
};
std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

void BM_GameFrame(benchmark::State& state) {
  log::SetStderrEnabled(false);
  const int count = static_cast<int>(state.range(0));
  const bool texts = state.range(1) != 0;
  const std::vector<Launch> launches = Launches(count);
  for (auto _ : state) {
    auto game = std::make_unique<GameWorld>(launches, texts);
    auto raw = std::make_unique<RawWorld>(*game, launches);
    for (int i = 0; i < kWarmUpFrames; ++i) {
      game->Frame();
      raw->Frame();
    }
    int strikes = 0;
    const int textsBefore = game->Texts().made;
    Connection counting = game->controller->PointsAdded.Subscribe([&](int, int) { ++strikes; });
    std::vector<double> gameTimes, rawTimes;
    for (int turn = 0; turn * kFramesPerTurn < kMeasuredFrames; ++turn) {
      const auto runTurn = [](auto& world, std::vector<double>& times) {
        for (int i = 0; i < kFramesPerTurn; ++i) times.push_back(TimeFrame(world));
      };
      if (turn % 2 == 0) {
        runTurn(*game, gameTimes);
        runTurn(*raw, rawTimes);
      } else {
        runTurn(*raw, rawTimes);
        runTurn(*game, gameTimes);
      }
    }
    const GameWorld::TextCount textsAfter = game->Texts();
    const Result result{count,
                        texts,
                        Stats(gameTimes),
                        Stats(rawTimes),
                        static_cast<double>(strikes) / kMeasuredFrames,
                        game->LiveBalls(),
                        textsAfter.showing,
                        textsAfter.made - textsBefore};
    Results().push_back(result);
    state.SetIterationTime(result.game.mean * kMeasuredFrames / 1e6);
    state.counters["game_mean_us"] = result.game.mean;
    state.counters["game_p99_us"] = result.game.p99;
    state.counters["raw_mean_us"] = result.raw.mean;
    state.counters["raw_p99_us"] = result.raw.p99;
    state.counters["ratio_mean"] = result.game.mean / result.raw.mean;
    state.counters["strikes_per_frame"] = result.strikesPerFrame;
  }
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"balls", "texts"})
    ->ArgsProduct({{100, 300, 1000}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "\nPer frame (%d frames after %d of warm-up), the game's whole frame vs the raw Box2D step, full board:\n",
      gf::kMeasuredFrames, gf::kWarmUpFrames);
  std::printf("%6s %6s %11s %11s %11s %11s %8s %8s %9s %6s %7s %6s\n", "balls", "texts", "game mean", "game p99",
              "raw mean", "raw p99", "x mean", "x p99", "strikes/f", "live", "showing", "made");
  for (const gf::Result& r : gf::Results())
    std::printf("%6d %6s %9.1fus %9.1fus %9.1fus %9.1fus %8.2f %8.2f %9.1f %6d %7d %6d%s\n", r.balls,
                r.texts ? "yes" : "no", r.game.mean, r.game.p99, r.raw.mean, r.raw.p99, r.game.mean / r.raw.mean,
                r.game.p99 / r.raw.p99, r.strikesPerFrame, r.liveAtEnd, r.textsShowing, r.textsMade,
                r.balls == 300 ? (r.game.mean / r.raw.mean <= 1.3 ? "   (goal <= 1.30 at 300: met)"
                                                                  : "   (goal <= 1.30 at 300: MISSED)")
                               : "");
  return 0;
}
