// The physics frame of the game's engine (Scene::Tick with the physics world, write-back and contact delivery)
// against a bare Box2D world that holds the same bodies, stepped side by side in the same run.
//
// Both worlds are built in the same order from the same numbers, so they simulate the very same motion; the
// bench checks that at the end (divergence 0) and so compares equal work. Each frame is timed separately in
// both, alternating which goes first; the report gives the mean and p99 per frame and their ratios.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include "frame_timing.h"
#include "raw_world_settings.h"

namespace gf {
namespace {

constexpr float kFieldWidth = 9;
constexpr float kFieldHeight = 16;
constexpr float kBallRadius = 0.12f;
constexpr float kBallBounciness = 0.8f;
constexpr float kBallFriction = 0.2f;
constexpr float kObstacleFriction = 0.4f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;

struct Obstacle {
  Vec2 center;
  Vec2 size;
  float degrees = 0;
};

struct Launch {
  Vec2 position;
  Vec2 velocity;
};

// The field's four sides, then 25 boxes standing in for shapes on a 5 x 5 grid, some turned.
std::vector<Obstacle> Obstacles() {
  std::vector<Obstacle> obstacles{{{0, -0.25f}, {kFieldWidth + 1, 0.5f}},
                                  {{0, kFieldHeight + 0.25f}, {kFieldWidth + 1, 0.5f}},
                                  {{-kFieldWidth / 2 - 0.25f, kFieldHeight / 2}, {0.5f, kFieldHeight}},
                                  {{kFieldWidth / 2 + 0.25f, kFieldHeight / 2}, {0.5f, kFieldHeight}}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      obstacles.push_back({{-3.6f + 1.8f * column + (row % 2) * 0.6f, 1.5f + 1.6f * row},
                           {0.8f, 0.8f},
                           static_cast<float>((row * 5 + column) % 3) * 15.f});
  return obstacles;
}

std::vector<Launch> Launches(int count) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> x(-kFieldWidth / 2 + 0.3f, kFieldWidth / 2 - 0.3f);
  std::uniform_real_distribution<float> y(9.5f, kFieldHeight - 0.3f);
  std::uniform_real_distribution<float> speed(-3, 3);
  std::vector<Launch> launches(count);
  for (Launch& launch : launches) launch = {{x(random), y(random)}, {speed(random), speed(random)}};
  return launches;
}

// The component every ball carries in the game, here with nothing to do.
class EmptyBehaviour : public Component {};

struct EngineWorld {
  Scene scene;
  PhysicsWorld world{scene};
  std::vector<SceneObject*> balls;

  EngineWorld(const std::vector<Obstacle>& obstacles, const std::vector<Launch>& launches) {
    for (const Obstacle& obstacle : obstacles) {
      SceneObject& object = scene.CreateObject("obstacle");
      object.SetPosition({obstacle.center});
      object.SetRotation(obstacle.degrees);
      object.SetTag("ShapeCollider");
      object.AddComponent<BoxCollider>(world, obstacle.size).SetFriction(kObstacleFriction);
    }
    SceneObject& root = scene.CreateObject("balls");
    for (const Launch& launch : launches) {
      SceneObject& ball = scene.CreateObject("ball", &root);
      ball.SetPosition({launch.position});
      RigidBodyDef def;
      def.velocity = launch.velocity;
      ball.AddComponent<RigidBody>(world, def);
      ball.AddComponent<EmptyBehaviour>();
      SceneObject& shell = scene.CreateObject("collider", &ball);
      shell.SetTag("BallCollider");
      auto& circle = shell.AddComponent<CircleCollider>(world, kBallRadius);
      circle.SetBounciness(kBallBounciness);
      circle.SetFriction(kBallFriction);
      balls.push_back(&ball);
    }
  }

  void Frame() { scene.Tick(); }
};

// The same bodies made directly, in the order the engine world makes them (ball bodies as they are added,
// then at the first step the obstacles and the balls' fixtures), tuned and stepped as the engine world is.
struct RawWorld {
  b2World world{{0, -9.81f}};
  bench::RawWorldSettings tuning;
  std::vector<b2Body*> balls;

  RawWorld(const PhysicsSettings& settings, const std::vector<Obstacle>& obstacles, const std::vector<Launch>& launches)
      : tuning{settings} {
    tuning.Configure(world);
    for (const Launch& launch : launches) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {launch.position.x, launch.position.y};
      def.linearVelocity = {launch.velocity.x, launch.velocity.y};
      balls.push_back(world.CreateBody(&def));
    }
    for (const Obstacle& obstacle : obstacles) {
      b2BodyDef def;
      def.position = {obstacle.center.x, obstacle.center.y};
      def.angle = obstacle.degrees * kDegToRad;
      b2PolygonShape box;
      const Vec2 half = obstacle.size / 2;
      const b2Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
      box.Set(corners, 4);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.friction = kObstacleFriction;
      tuning.Configure(fixture);
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (b2Body* ball : balls) {
      b2CircleShape circle;
      circle.m_radius = kBallRadius;
      b2FixtureDef def;
      def.shape = &circle;
      def.density = 1;
      def.friction = kBallFriction;
      def.restitution = kBallBounciness;
      tuning.Configure(def);
      ball->CreateFixture(&def);
    }
  }

  void Frame() { tuning.Step(world); }
};

using bench::FrameStats;
using bench::Stats;
using bench::TimeFrame;

struct Result {
  int balls;
  FrameStats engine;
  FrameStats raw;
  float divergence;
};
std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

void BM_PhysicsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<Obstacle> obstacles = Obstacles();
  const std::vector<Launch> launches = Launches(count);
  for (auto _ : state) {
    auto engine = std::make_unique<EngineWorld>(obstacles, launches);
    auto raw = std::make_unique<RawWorld>(engine->world.Settings(), obstacles, launches);
    for (int i = 0; i < kWarmUpFrames; ++i) {
      engine->Frame();
      raw->Frame();
    }
    std::vector<double> engineTimes, rawTimes;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      if (i % 2 == 0) {
        engineTimes.push_back(TimeFrame(*engine));
        rawTimes.push_back(TimeFrame(*raw));
      } else {
        rawTimes.push_back(TimeFrame(*raw));
        engineTimes.push_back(TimeFrame(*engine));
      }
    }
    float divergence = 0;
    for (int i = 0; i < count; ++i) {
      const Vec2 ours = engine->balls[i]->Position().XY();
      const b2Vec2 theirs = raw->balls[i]->GetPosition();
      divergence = std::max(divergence, std::hypot(ours.x - theirs.x, ours.y - theirs.y));
    }
    const Result result{count, Stats(engineTimes), Stats(rawTimes), divergence};
    Results().push_back(result);
    state.SetIterationTime(result.engine.mean * kMeasuredFrames / 1e6);
    state.counters["engine_mean_us"] = result.engine.mean;
    state.counters["engine_p99_us"] = result.engine.p99;
    state.counters["raw_mean_us"] = result.raw.mean;
    state.counters["raw_p99_us"] = result.raw.p99;
    state.counters["ratio_mean"] = result.engine.mean / result.raw.mean;
    state.counters["ratio_p99"] = result.engine.p99 / result.raw.p99;
    state.counters["divergence_m"] = divergence;
  }
}
BENCHMARK(BM_PhysicsFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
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
  std::printf("\nPer physics frame (%d frames after %d of warm-up), engine frame vs raw Box2D step:\n",
              gf::kMeasuredFrames, gf::kWarmUpFrames);
  std::printf("%6s %12s %12s %12s %12s %8s %8s %12s\n", "balls", "engine mean", "engine p99", "raw mean", "raw p99",
              "x mean", "x p99", "divergence");
  for (const gf::Result& r : gf::Results())
    std::printf("%6d %10.1fus %10.1fus %10.1fus %10.1fus %8.2f %8.2f %10.2gm\n", r.balls, r.engine.mean, r.engine.p99,
                r.raw.mean, r.raw.p99, r.engine.mean / r.raw.mean, r.engine.p99 / r.raw.p99, r.divergence);
  return 0;
}
