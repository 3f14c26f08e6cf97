#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/sprite_renderer.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/balls/wall_socket.h"
#include "game/balls/wall_view.h"
#include "wave_scene.h"

namespace gf {
namespace {

using test::WaveScene;

// Walls from wave 5, one more every 3 waves, at most 4; waves complete as soon as they start. Walls of the
// default length cross nothing and keep clear of the balls' fall line whatever the aim, so every wall a wave
// asks for fits.
struct WallGame : WaveScene {
  explicit WallGame(float wallLength = 0.3f) {
    settings.PredefinedWaveThresholds = {};
    settings.WaveSettings.MinScoreThresholdWave = IntSetting(100, 1, 100);
    settings.WallSettings.StartingLevel = IntSetting(5, 1, 200);
    settings.WallSettings.WallIncreaseLevel = IntSetting(3, 1, 50);
    settings.WallSettings.WallCap = IntSetting(4, 0, 10);
    settings.WallSettings.WallLengthNormalized = {wallLength, wallLength};
    FixDelays(0.1f, 0.5f, 0.1f);
  }
  WallSocket& Socket(std::string_view name) const { return *scene.FindByName(name)->GetComponent<WallSocket>(); }
  // Runs until the wave has begun.
  void ReachWave(int wave) {
    ASSERT_TRUE(TickUntil([&] { return spawner->CurrentWave() >= wave; }, 60));
  }
  size_t Walls() const { return walls->SpawnedWalls().size(); }
};

TEST(Walls, SocketsAreMeasuredFromTheFirstPairOfEachList) {
  WallGame game;
  game.Initialize(true);
  EXPECT_EQ(game.walls->HorizontalLength(), 8);
  EXPECT_EQ(game.walls->HorizontalMin(), -4);
  EXPECT_EQ(game.walls->VerticalLength(), 10);
  EXPECT_EQ(game.walls->VerticalMin(), -6);
  EXPECT_EQ(game.Socket("WallSocket.H1").NormalizedPosition(), (Vec2{0, 0.3f}));
  EXPECT_EQ(game.Socket("WallSocket.H2.opposite").NormalizedPosition(), (Vec2{1, 0.8f}));
  EXPECT_EQ(game.Socket("WallSocket.V2").NormalizedPosition(), (Vec2{0.75f, 0}));
  EXPECT_EQ(game.Walls(), 0u) << "none at initialisation";
}

TEST(Walls, TheCountGrowsByOneEveryIncreaseUpToTheCap) {
  WallGame game;
  game.Initialize(true);
  // Waves 5 to 7 get 1 wall, 8 to 10 get 2, 11 to 13 get 3, from wave 14 on 4; none before wave 5.
  const std::vector<size_t> expected = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (int wave = 2; wave <= 16; ++wave) {
    game.ReachWave(wave);
    EXPECT_EQ(game.Walls(), expected[static_cast<size_t>(wave - 1)]) << "wave " << wave;
    // A socket with a wall this wave is never picked twice.
    std::set<const WallSocket*> origins;
    for (const Ref<WallView>& wall : game.walls->SpawnedWalls()) {
      ASSERT_TRUE(wall);
      EXPECT_TRUE(origins.insert(wall->From()).second);
      EXPECT_TRUE(wall->From()->OriginPoint());
      EXPECT_EQ(wall->To(), wall->From()->Opposite());
    }
  }
}

TEST(Walls, AWallIsALineAndAnEdgeFromItsSocketOverItsLength) {
  WallGame game(0.25f);
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 4);
  game.Initialize(true);
  game.ReachWave(5);
  ASSERT_EQ(game.Walls(), 1u);
  const WallView& wall = *game.walls->SpawnedWalls().front();
  const Vec2 from = wall.From()->Object().Position().XY();
  const Vec2 to = wall.To()->Object().Position().XY();
  const Vec2 end = from + (to - from) * 0.25f;
  EXPECT_TRUE(wall.Object().CompareTag("WallCollider"));
  EXPECT_EQ(wall.lineRenderer->start, from);
  EXPECT_EQ(wall.lineRenderer->end, end);
  EXPECT_EQ(wall.edgeCollider->Start(), from);
  EXPECT_EQ(wall.edgeCollider->End(), end);
}

TEST(Walls, ABallStrikingAWallLosesHealth) {
  WallGame game(0.5f);
  game.settings.PredefinedWaveThresholds = {0, 0, 0, 0, 1'000'000};  // wave 5 keeps its wall
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 4);
  game.Initialize(true);
  game.ReachWave(5);
  ASSERT_EQ(game.Walls(), 1u);
  const LineRenderer& line = *game.walls->SpawnedWalls().front()->lineRenderer;
  const bool horizontal = line.start.y == line.end.y;
  // A ball dropped just above the middle of a horizontal wall, or thrown at a vertical one from its left.
  const Vec2 middle = (line.start + line.end) * 0.5f;
  SceneObject* made = game.scene.Instantiate("Ball", game.scene.FindByName("Balls"));
  ASSERT_NE(made, nullptr);
  made->SetPosition(horizontal ? Vec3{middle.x, middle.y + 1} : Vec3{middle.x - 1, middle.y});
  if (!horizontal) made->GetComponent<RigidBody>()->SetVelocity({8, 0});
  Ball& ball = *made->GetComponent<Ball>();
  ball.Initialize(*game.controller);
  ball.SetOptions(3, 0.5f, 5);
  ASSERT_TRUE(game.TickUntil([&] { return ball.Health() < 3; }, 2)) << horizontal;
  EXPECT_EQ(ball.Health(), 2);
}

TEST(Walls, AProposalThatCrossesAWallOfTheOtherDirectionIsRejectedAndOneEndingOnItAccepted) {
  WallGame game;
  game.Initialize(true);
  WallSocket& h1 = game.Socket("WallSocket.H1");  // at (0, 0.3), growing along +x
  WallSocket& v1 = game.Socket("WallSocket.V1");  // at (0.5, 0), growing along +y
  WallSocket& v2 = game.Socket("WallSocket.V2");  // at (0.75, 0)
  v1.SetWall(0.5f);                               // a vertical wall over y 0 to 0.5 at x 0.5
  log::Capture capture;
  EXPECT_TRUE(game.walls->CheckCollision(h1, 0.6f, game.walls->VerticalSockets)) << "passes x 0.5 at y 0.3";
  EXPECT_TRUE(capture.Contains("[WALLS] Y Collision - A: WallSocket.H1  B: WallSocket.V1"));
  EXPECT_FALSE(game.walls->CheckCollision(h1, 0.5f, game.walls->VerticalSockets)) << "ends on it: a touch";
  EXPECT_FALSE(game.walls->CheckCollision(h1, 0.45f, game.walls->VerticalSockets));

  v1.SetWall(0);
  h1.SetWall(0.75f);  // a horizontal wall over x 0 to 0.75 at y 0.3
  EXPECT_FALSE(game.walls->CheckCollision(v2, 0.5f, game.walls->HorizontalSockets)) << "starts at its end: a touch";
  EXPECT_TRUE(game.walls->CheckCollision(v1, 0.5f, game.walls->HorizontalSockets)) << "crosses it at x 0.5";
  EXPECT_TRUE(capture.Contains("[WALLS] X Collision - A: WallSocket.V1  B: WallSocket.H1"));
  EXPECT_FALSE(game.walls->CheckCollision(v1, 0.3f, game.walls->HorizontalSockets)) << "stops at its height";
  EXPECT_FALSE(game.walls->CheckCollision(v1, 0.2f, game.walls->HorizontalSockets));
}

TEST(Walls, WhenNoWallFitsTheWaveGoesWithoutFurtherWalls) {
  // Walls of 0.9 cross every wall of the other direction, so the first wall's direction is the only one left:
  // two walls fit (same-direction walls are never tested against each other), the third cannot.
  WallGame game(0.9f);
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 13);
  game.Initialize(true);
  log::Capture capture;
  game.ReachWave(14);
  ASSERT_EQ(game.Walls(), 2u);
  const WallView& first = *game.walls->SpawnedWalls()[0];
  const WallView& second = *game.walls->SpawnedWalls()[1];
  const bool firstHorizontal = first.lineRenderer->start.y == first.lineRenderer->end.y;
  const bool secondHorizontal = second.lineRenderer->start.y == second.lineRenderer->end.y;
  EXPECT_EQ(firstHorizontal, secondHorizontal);
  EXPECT_EQ(capture.Count("[WALLS] No wall fits after 32 attempts; no further wall this wave"), 1u);
  EXPECT_EQ(capture.Count(" normalized pos: ("), capture.Count(" wall length: ("));
  // Every rejected attempt logged its reason (a crossing, or the balls' fall line in its way) and then, after
  // the give-up, its socket's lines.
  const size_t crossings = capture.Count("[WALLS] X Collision - A: ") + capture.Count("[WALLS] Y Collision - A: ");
  EXPECT_GT(crossings, 0u);
  EXPECT_EQ(capture.Count(" normalized pos: ("), crossings + capture.Count(" would catch the balls falling at x ") + 2);
}

TEST(Walls, EachNewWaveRebuildsTheWallsAndARestartClearsThem) {
  WallGame game;
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 10);
  game.Initialize(true);
  game.ReachWave(11);
  ASSERT_EQ(game.Walls(), 3u);
  const Ref<WallView> old = game.walls->SpawnedWalls().front();
  game.ReachWave(12);
  game.Tick();
  EXPECT_FALSE(old) << "the previous wave's walls are gone";
  EXPECT_EQ(game.Walls(), 3u);

  game.controller->Restart(true);
  game.Tick();
  EXPECT_EQ(game.Walls(), 0u) << "a restart mid-wave shows no walls";
  for (const Ref<WallSocket>& socket : game.walls->HorizontalSockets) EXPECT_EQ(socket->NormalizedWallLength(), 0);
  game.ReachWave(13);
  EXPECT_EQ(game.Walls(), 3u) << "until the next wave begins, once";
}

}  // namespace
}  // namespace gf
