#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_animation.h"
#include "game/balls/wall_socket.h"
#include "game/shop/level_up_ui.h"
#include "wave_scene.h"

namespace gf {
namespace {

using test::WaveScene;

// The game's own scene, data/scene.toml.
struct DefaultScene : WaveScene {
  DefaultScene() : WaveScene({}, "") {}
};

// Collects the id of each tween component in the scene, in the order the objects are visited. An
// id used by two tweens appears twice, which does no harm to the search below.
std::vector<std::string> TweenIds(Scene& scene) {
  std::vector<std::string> ids;
  scene.ForEachObject([&](SceneObject& object) {
    for (const auto& component : object.Components())
      if (auto* tween = dynamic_cast<TweenAnimation*>(component.get())) ids.push_back(tween->Id());
  });
  return ids;
}

TEST(DefaultWaveScene, WiresTheWaveLoopToTheControllerWithItsTurretTweensAndSockets) {
  DefaultScene game;
  GameController& controller = *game.controller;
  // These are ASSERTs because later lines go through some of the pointers; a missing one has to
  // end the test here and not crash it further down.
  ASSERT_NE(controller.BallWaveSpawner, nullptr);
  ASSERT_NE(controller.BallEmitter, nullptr);
  ASSERT_NE(controller.AverageScoreCounter, nullptr);
  ASSERT_NE(controller.ScorePerSecondUI, nullptr);
  ASSERT_NE(controller.WallController, nullptr);
  ASSERT_NE(game.animator, nullptr);
  EXPECT_EQ(game.animator->BaseRenderer->sprite, "turret.base");
  EXPECT_EQ(game.animator->UnderbarrelRenderer->sprite, "turret.underbarrel");
  EXPECT_EQ(game.animator->BarrelRenderer->sprite, "turret.barrel");
  EXPECT_TRUE(game.emitter->Object().Parent() == &game.animator->Object()) << "balls follow the turn";
  const std::vector<std::string> ids = TweenIds(game.scene);
  for (const char* id : {"Earnings_ColorSwitch", "Earnings_Shine", "Frenzy_LastSeconds", "Turret_Recoil"})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_NE(game.scene.FindByName("FrenzyButtonUI.button"), nullptr) << "the name scripts tap";
  ASSERT_NE(controller.adController, nullptr) << "the frenzy button asks it whether an ad is ready";
  ASSERT_NE(controller.AdLoaderUI, nullptr) << "every rewarded request goes through it";

  game.Initialize(true);
  EXPECT_FALSE(controller.AdLoaderUI->ScreenStatus()) << "the loading screen waits for a request";
  game.Tick();
  EXPECT_TRUE(controller.adController->IsIncentivizedAvailable()) << "started and fetched by the restart sequence";
  EXPECT_EQ(game.walls->HorizontalSockets.size(), 8u);
  EXPECT_EQ(game.walls->VerticalSockets.size(), 8u);
  for (const Ref<WallSocket>& socket : game.walls->HorizontalSockets) {
    const float x = socket->NormalizedPosition().x;
    // Exactly 0 or 1 is required, since the expected direction depends on it: a socket at x = 0
    // must face {1, 0} and one at x = 1 must face {-1, 0}.
    EXPECT_TRUE(x == 0 || x == 1) << socket->Object().Name() << " stands at an edge";
    EXPECT_NEAR(Distance(socket->Forward(), {x == 0 ? 1.f : -1.f, 0}), 0, 1e-5)
        << socket->Object().Name() << " faces its opposite";
  }
  // For the vertical sockets the origin flag decides the direction: an origin point faces up, {0,
  // 1}, and the others face down, {0, -1}.
  for (const Ref<WallSocket>& socket : game.walls->VerticalSockets)
    EXPECT_NEAR(Distance(socket->Forward(), {0, socket->OriginPoint() ? 1.f : -1.f}), 0, 1e-5)
        << socket->Object().Name() << " faces its opposite";
}

TEST(DefaultWaveScene, BallsFromTheTurretStrikeTheBoardAndCompleteTheFirstWave) {
  DefaultScene game;
  // Any strike completes the wave: what is measured here is the path from the turret to the average.
  game.settings.PredefinedWaveThresholds = {4};
  // A fixed draw of the wave's aim and timing: the test is about the path, whatever the aim (see below).
  Random::Shared().Seed(7);
  game.Initialize();
  for (int x = 1; x <= 3; ++x) game.shapes->SpawnShape(0, *game.grid->GetCell({static_cast<float>(x), 2}));
  std::vector<std::pair<int, int>> strikes;
  Connection points = game.controller->PointsAdded.Subscribe([&](int wave, int amount) {
    strikes.push_back({wave, amount});
  });
  // Wave 2 can only begin once a ball has left the turret, hit one of the three shapes and brought
  // the average to the threshold. On a timeout the message tells a turret that misses (0 strikes)
  // from an average that does not add up.
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 60))
      << strikes.size() << " strikes; average " << game.counter->CurrentAverage();
  ASSERT_FALSE(strikes.empty());
  EXPECT_EQ(strikes.front(), (std::pair<int, int>{1, 4})) << "a rank-0 shape earns 4 per strike";
  // The number of the new wave is saved when the wave changes, so a restart goes on from wave 2.
  EXPECT_EQ(game.store->LoadInt(BallWaveSpawner::SAVEKEY_WAVE), 2);
}

// Only the three centre cells are open in the first wave: whatever aim the wave draws, its balls must strike
// them, or a new player's first wave could never fill its bar.
TEST(DefaultWaveScene, EveryAimOfTheFirstWaveStrikesTheOpenCentreShapes) {
  // The temporary scene is gone at the end of this statement; only the copied range is kept, so no
  // second scene runs beside those built in the loop.
  const MinMaxFloat range = DefaultScene().settings.WaveSettings.BallSpawnSettings.SpawnerHalfAngle;
  // The two ends and the middle of the range, each with two seeds, make six separate scenes.
  for (const float aim : {range.min, (range.min + range.max) / 2, range.max}) {
    for (const uint64_t seed : {1u, 2u}) {  // the side, left or right, is drawn too
      SCOPED_TRACE(testing::Message() << "aim " << aim << " seed " << seed);
      DefaultScene game;
      // With equal ends the draw can only give this aim; the seed still varies the rest. It must
      // be set before Initialize, which starts the first wave.
      game.settings.WaveSettings.BallSpawnSettings.SpawnerHalfAngle = {aim, aim};
      Random::Shared().Seed(seed);
      game.Initialize();
      for (int x = 1; x <= 3; ++x) game.shapes->SpawnShape(0, *game.grid->GetCell({static_cast<float>(x), 2}));
      int strikes = 0;
      Connection points = game.controller->PointsAdded.Subscribe([&](int, int) { ++strikes; });
      // The result is left unused on purpose: on a timeout the check below fails and shows the
      // number of strikes, together with the traced aim and seed.
      game.TickUntil([&] { return strikes >= 3; }, 20);
      EXPECT_GE(strikes, 3);
    }
  }
}

TEST(DefaultWaveScene, WallsRiseFromTheirStartingWave) {
  DefaultScene game;
  // Starts one wave short of the walls' first wave, so completing a single wave crosses the limit.
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, game.settings.WallSettings.StartingLevel - 1);
  game.Initialize(true);
  // Capturing starts after Initialize, so the messages found below come from the wave change and
  // not from the start of the scene.
  log::Capture capture;
  game.CompleteWave();
  ASSERT_TRUE(
      game.TickUntil([&] { return game.spawner->CurrentWave() == game.settings.WallSettings.StartingLevel; }, 10));
  ASSERT_EQ(game.walls->SpawnedWalls().size(), 1u);
  EXPECT_TRUE(capture.Contains(" normalized pos: ("));
  EXPECT_TRUE(capture.Contains(" wall length: ("));
}

// Walls deflect balls, but a wall across the line the balls fall along catches every ball of the wave (each
// bounce on it costs health): no shape is struck, the bar never fills and the wave, whose walls stand until it
// ends, can never end. Long walls and the most of them make that likely in a wave or two, were it allowed.
TEST(DefaultWaveScene, EveryWaveWithWallsStillStrikesTheBoard) {
  DefaultScene game;
  WallSettingsGroup& walls = game.settings.WallSettings;
  game.store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, walls.StartingLevel - 1);
  walls.WallCap = IntSetting(4, 0, 10);
  walls.WallIncreaseLevel = IntSetting(1, 1, 50);
  walls.WallLengthNormalized = {0.5f, 0.5f};
  game.settings.WaveSettings.BallSpawnSettings.SpawnDelaySeconds = {0.2f, 0.2f};
  Random::Shared().Seed(4);
  game.Initialize(true);
  for (const Ref<GridCell>& cell : game.grid->GridCells())
    if (cell->UnlockWave() <= walls.StartingLevel && !cell->GetShape()) game.shapes->SpawnShape(0, *cell);
  int strikes = 0;
  // Strikes of this wave's balls only: the last wave's may still be falling under the new walls.
  Connection points =
      game.controller->PointsAdded.Subscribe([&](int wave, int) { strikes += wave == game.spawner->CurrentWave(); });
  for (int wave = walls.StartingLevel; wave < walls.StartingLevel + 12; ++wave) {
    game.CompleteWave();
    ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() >= wave; }, 10));
    ASSERT_FALSE(game.walls->SpawnedWalls().empty()) << "wave " << wave;
    strikes = 0;
    // The level-up screen holds the firing until it is closed.
    LevelUpUI* levelUp = game.controller->LevelUpUI;
    game.TickUntil(
        [&] {
          if (levelUp && levelUp->IsOpen()) levelUp->CloseScreen();
          return strikes >= 3;
        },
        10);
    EXPECT_GE(strikes, 3) << "wave " << wave << " aims at " << game.spawner->CurrentWaveSettings().EmitterAngle;
  }
}

}  // namespace
}  // namespace gf
