/*
 * Drives the wave spawner through whole waves in a test scene and checks how it works with the
 * game controller, the score counter and the save. Thresholds and delays are set before
 * Initialize(), because that call begins the wave; time then advances in ticks. A wave waits out
 * its start delay, fires at its spawn delay, counts as completed once the average reaches the
 * threshold, and finishes after its end delay, when the next one starts. A threshold of 1'000'000
 * keeps a wave open until CompleteWave(), while 0 lets it complete without a point.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/text_label.h"
#include "game/persistence/wave_settings_save_type.h"
#include "wave_scene.h"

namespace gf {
namespace {

using test::WaveScene;
using Spawner = BallWaveSpawner;

// The settings come from a random draw, so saving them at once is what lets a reopened game go on
// with the same wave.
TEST(WaveCycle, AFirstRunDrawsAndSavesOnlyTheSettings) {
  WaveScene game;
  game.Initialize();
  EXPECT_EQ(game.spawner->CurrentWave(), 1) << "initialWave";
  EXPECT_FALSE(game.store->HasKey(Spawner::SAVEKEY_WAVE));
  EXPECT_FALSE(game.store->HasKey(Spawner::SAVEKEY_WAVE_SCORE_THRESHOLD))
      << "computed, but saved only when a wave starts";
  const std::optional<WaveSettings> saved = game.store->Load<WaveSettingsSaveType>(Spawner::SAVEKEY_WAVE_SETTINGS);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, game.spawner->CurrentWaveSettings());
  EXPECT_TRUE(game.spawner->IsSpawning());
}

// Shapes earning 10 (rank 0) and 30 (rank 1) on the board, saved, and the wave before `wave` saved as current.
void PrepareBoard(WaveScene& game, int wave) {
  game.settings.PredefinedWaveThresholds = {10, 20, 30};
  game.settings.WaveSettings.BaseAverageScoreThreshold = FloatSetting(1, 0, 10);
  game.settings.WaveSettings.AverageScoreThresholdIncrement = FloatSetting(0.5f, 0, 5);
  // Rank 0 earns the base of 10 and rank 1 earns 10 x 3 = 30, so the two shapes placed below give
  // the total of 40 on which the expected thresholds rest.
  game.settings.WaveSettings.ShapeSettings.BaseEarning = IntSetting(10, 1, 1000);
  game.settings.WaveSettings.ShapeSettings.EarningMultiplier = FloatSetting(3, 1, 4);
  // At wave 22 the plain result would be 40 x 3.42 = 136.8, so the floor of 500 takes over there;
  // at wave 21 the computed 128 still stands.
  game.settings.WaveSettings.MinScoreThresholdWave = IntSetting(22, 1, 100);
  game.settings.WaveSettings.MinScoreThreshold = IntSetting(500, 0, 100000);
  game.FixDelays(0.5f, 0.5f, 0.5f);
  // The grid and the shapes are set up by hand, ahead of the caller's Initialize(), so that the
  // board already earns 40 when the spawner first computes a threshold.
  game.grid->Initialize(*game.controller);
  game.shapes->Initialize(*game.controller);
  game.shapes->SpawnShape(0, game.Cell("Cell.0.0"));
  game.shapes->SpawnShape(1, game.Cell("Cell.1.0"));
  // The game resumes at the wave before, and the caller completes that one to see `wave` start:
  // passing 21 resumes at wave 20.
  game.store->SaveInt(Spawner::SAVEKEY_WAVE, wave - 1);
}

TEST(WaveCycle, HandSetThresholdsFirstThenTheBoardTimesTheWaveFactorWithItsFloor) {
  struct Case {
    int wave;
    int64_t threshold;
  };
  // Waves 1 to 3 take the hand-set entries whatever the board holds; later ones 40 x (1 + 0.5 x (w / 10)^2),
  // truncated; from wave 22 on at least 500.
  const std::vector<Case> cases = {{2, 20}, {3, 30}, {4, 43}, {20, 120}, {21, 128}, {22, 500}};
  // A fresh scene for each case keeps one case's save and board out of the next. Wave 4, for
  // example, gives 40 x (1 + 0.5 x 0.16) = 43.2, cut to 43.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveScene game;
    PrepareBoard(game, c.wave);
    game.Initialize();
    game.CompleteWave();
    ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == c.wave; }, 5));
    EXPECT_EQ(game.spawner->NextWaveScoreThreshold(), c.threshold);
    // The save holds the computed threshold even while a hand-set one is in force, so the two are
    // compared only past wave 3, where the hand-set list ends.
    if (c.wave > 3) {
      EXPECT_EQ(game.store->LoadLong(Spawner::SAVEKEY_WAVE_SCORE_THRESHOLD), c.threshold) << "saved as it starts";
    }
    EXPECT_EQ(game.store->LoadInt(Spawner::SAVEKEY_WAVE), c.wave);
    EXPECT_EQ(game.store->Load<WaveSettingsSaveType>(Spawner::SAVEKEY_WAVE_SETTINGS),
              game.spawner->CurrentWaveSettings());
  }
}

TEST(WaveCycle, OnAPreparedBoardAWaveCompletesWhenTheAverageEqualsItsThresholdAndOnceOnly) {
  WaveScene game;
  game.store->SaveBool(GameController::SAVEKEY_TUTORIAL, true);
  PrepareBoard(game, 21);  // wave 20: 40 x 3 = 120, computed from the board as the wave resumes
  // The end delay has to outlast the fifty ticks of extra points below; otherwise wave 21 would
  // begin inside the loop and the count would no longer be about one wave.
  game.FixDelays(0.5f, 0.5f, 1);
  game.Initialize();
  ASSERT_EQ(game.spawner->CurrentWave(), 20);
  ASSERT_EQ(game.spawner->NextWaveScoreThreshold(), 120);
  int completions = 0;
  Connection completed = game.controller->OnWaveCompleted.Subscribe([&] { ++completions; });

  game.controller->AddPoints(20, 119);
  game.Tick(3);
  ASSERT_EQ(game.counter->CurrentAverage(), 119);
  EXPECT_FALSE(game.controller->WaveCompleted()) << "one below the threshold";
  EXPECT_EQ(completions, 0);

  game.controller->AddPoints(20, 1);
  game.Tick(2);
  ASSERT_EQ(game.counter->CurrentAverage(), 120);
  EXPECT_TRUE(game.controller->WaveCompleted()) << "equal to the threshold";
  EXPECT_EQ(completions, 1);
  for (int i = 0; i < 5; ++i) {
    game.controller->AddPoints(20, 200);  // the average stays above the threshold while the wave runs out
    game.Tick(10);
  }
  EXPECT_EQ(game.spawner->CurrentWave(), 20);
  EXPECT_EQ(completions, 1) << "raised once however long the average stays above";

  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 21; }, 2));
  EXPECT_FALSE(game.controller->WaveCompleted());
  // The limit of one completion holds per wave: finishing wave 20 cleared the completed state, so
  // wave 21 can raise the event again and bring the count to 2.
  game.CompleteWave();
  game.Tick(2);
  EXPECT_EQ(completions, 2) << "the next wave completes in its turn";
}

TEST(WaveCycle, AGameReopenedMidWaveKeepsItsThresholdUntilTheWaveFinishes) {
  test::TempFolder save;
  WaveSettings settingsOfWave20;
  {
    // The inner block destroys the first game before the second opens the same folder. The
    // settings to compare are copied to a variable outside it, as the spawner goes with the scene.
    WaveScene game(save.Path());
    PrepareBoard(game, 20);
    game.Initialize();
    game.CompleteWave();
    ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 20; }, 5));
    EXPECT_EQ(game.spawner->NextWaveScoreThreshold(), 120);
    settingsOfWave20 = game.spawner->CurrentWaveSettings();
  }
  // The settings are repeated here instead of calling PrepareBoard(), which would overwrite the
  // saved wave number and spawn its own shapes on the restored board.
  WaveScene reopened(save.Path());
  reopened.settings.PredefinedWaveThresholds = {10, 20, 30};
  reopened.settings.WaveSettings.BaseAverageScoreThreshold = FloatSetting(1, 0, 10);
  reopened.settings.WaveSettings.AverageScoreThresholdIncrement = FloatSetting(0.5f, 0, 5);
  reopened.settings.WaveSettings.ShapeSettings.BaseEarning = IntSetting(10, 1, 1000);
  reopened.settings.WaveSettings.ShapeSettings.EarningMultiplier = FloatSetting(3, 1, 4);
  reopened.FixDelays(0.5f, 0.5f, 0.5f);
  // A shape bought meanwhile (rank 1, another 30) does not move the wave's threshold.
  reopened.grid->Initialize(*reopened.controller);
  // Initialize() brings back the saved shapes, which is why there is a front one to destroy.
  // Swapping the shape worth 10 for one worth 30 raises the board from 40 to 60.
  reopened.shapes->Initialize(*reopened.controller);
  reopened.shapes->DestroyShape(*reopened.shapes->SpawnedShapes().front());
  reopened.shapes->SpawnShape(1, reopened.Cell("Cell.0.0"));
  reopened.Initialize();
  EXPECT_EQ(reopened.spawner->CurrentWave(), 20);
  EXPECT_EQ(reopened.spawner->CurrentWaveSettings(), settingsOfWave20);
  // Computing afresh from the changed board would give 60 x 3 = 180, so 120 shows that the saved
  // threshold is used.
  EXPECT_EQ(reopened.spawner->NextWaveScoreThreshold(), 120);

  // Once it finishes, the next threshold comes from the board as it is: 60 x (1 + 0.5 x 2.1^2) = 192.3.
  reopened.CompleteWave();
  ASSERT_TRUE(reopened.TickUntil([&] { return reopened.spawner->CurrentWave() == 21; }, 5));
  EXPECT_EQ(reopened.spawner->NextWaveScoreThreshold(), 192);
}

TEST(WaveCycle, AWaveWhoseThresholdIsReachedFiresNoBallAndFinishesAfterItsEndDelay) {
  WaveScene game;
  // An average of 0 already equals wave 1's threshold of 0, so the wave completes unaided; the
  // large second threshold stops wave 2 from doing the same.
  game.settings.PredefinedWaveThresholds = {0, 1'000'000};
  game.FixDelays(1, 0.5f, 2);
  game.Initialize();
  game.TickSeconds(2.95);
  EXPECT_EQ(game.spawner->CurrentWave(), 1) << "start delay 1 s, end delay 2 s";
  EXPECT_TRUE(game.controller->WaveCompleted());
  game.TickSeconds(0.1);
  EXPECT_EQ(game.spawner->CurrentWave(), 2);
  EXPECT_FALSE(game.controller->WaveCompleted()) << "the next wave starts afresh";
  // Wave 2 is about 0.05 s old here and still inside its 1 s start delay, so any shot counted
  // would have come from wave 1.
  EXPECT_EQ(game.Shots(), 0u);
  EXPECT_EQ(game.BallCount(), 0);
}

TEST(WaveCycle, AFinishedWaveForgetsItsThresholdBeforeTheNextOneStarts) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {0, 0, 1'000'000};
  game.FixDelays(0.2f, 0.5f, 0.2f);
  std::vector<bool> thresholdSavedAtFinish;
  // Subscribed before the game controller, so it sees the finish before the next wave starts.
  Connection finished = game.spawner->OnWaveFinished.Subscribe([&] {
    thresholdSavedAtFinish.push_back(game.store->HasKey(Spawner::SAVEKEY_WAVE_SCORE_THRESHOLD));
    // The running state must be cleared before the event goes out: a start request made during a
    // run is ignored, so a subscriber could not start the next wave otherwise.
    EXPECT_FALSE(game.spawner->IsSpawning());
  });
  game.Initialize();
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 3; }, 5));
  // The second entry is the telling one. A first run has no threshold saved after Initialize(),
  // whereas wave 2 saved its own as it started, so its absence here means it was removed.
  EXPECT_EQ(thresholdSavedAtFinish, (std::vector<bool>{false, false}));
  EXPECT_EQ(game.store->LoadLong(Spawner::SAVEKEY_WAVE_SCORE_THRESHOLD), 0)
      << "wave 3's computed one, saved as it started";
}

TEST(WaveCycle, FiringHoldsWhilePausedButEveryDelayRuns) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {1'000'000, 1'000'000};
  game.FixDelays(1, 0.5f, 2);
  game.spawner->Pause();
  game.Initialize();
  game.TickSeconds(3);
  EXPECT_EQ(game.Shots(), 0u) << "paused from the start";
  EXPECT_EQ(game.BallCount(), 0);

  game.spawner->Play();
  game.Tick();
  EXPECT_EQ(game.Shots(), 1u) << "the start delay ran while paused: the first ball comes at once";
  EXPECT_EQ(game.BallCount(), 1);
  const Ball* ball = game.Balls().front();
  EXPECT_EQ(ball->Wave(), 1);
  EXPECT_EQ(ball->Health(), game.spawner->CurrentWaveSettings().SpawnHealth);
  EXPECT_FLOAT_EQ(ball->Object().LocalScale().x, game.spawner->CurrentWaveSettings().SpawnScale);
  EXPECT_EQ(ball->Object().Parent(), game.scene.FindByName("Balls"));

  game.TickSeconds(1);
  EXPECT_EQ(game.Shots(), 3u) << "one shot every SpawnDelay";
  game.spawner->Pause();
  game.CompleteWave();
  // The third shot has just been fired, so the wave should end after the remaining 0.5 s spawn
  // delay plus the 2 s end delay. The checks at 2.4 s and 2.6 s bracket that 2.5 s.
  game.TickSeconds(2.4);
  EXPECT_EQ(game.spawner->CurrentWave(), 1);
  game.TickSeconds(0.2);
  EXPECT_EQ(game.spawner->CurrentWave(), 2) << "a completed wave runs out and finishes while paused";
  EXPECT_EQ(game.Shots(), 3u);
}

TEST(WaveCycle, TheNextWaveWaitsWhileAShopIsOpen) {
  // This scene has no shops: these stand-ins answer the spawner's open-shop queries as the shops do.
  bool shopOpen = true;
  // Both flags are captured by reference and declared before the scene, so they outlive the
  // callbacks that read them.
  bool themeShopOpen = true;
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {0, 1'000'000};
  game.FixDelays(0.5f, 0.5f, 0.5f);
  game.spawner->shopIsOpen = [&] { return shopOpen; };
  game.spawner->themeShopIsOpen = [&] { return themeShopOpen; };
  game.Initialize();
  game.TickSeconds(5);
  EXPECT_EQ(game.spawner->CurrentWave(), 1);
  themeShopOpen = false;
  game.TickSeconds(5);
  EXPECT_EQ(game.spawner->CurrentWave(), 1) << "the shop is still open";
  // Waiting for the shop is still part of the run: the wave counts as spawning until it finishes,
  // so start requests would be ignored meanwhile.
  EXPECT_TRUE(game.spawner->IsSpawning());
  shopOpen = false;
  // Two ticks are enough because the delays ran out long ago; closing the shop does not start them
  // again.
  game.Tick(2);
  EXPECT_EQ(game.spawner->CurrentWave(), 2);
}

TEST(WaveCycle, ARestartEndsTheWaveRoutineItInterrupts) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {1'000'000, 1'000'000, 1'000'000};
  game.FixDelays(0.25f, 0.5f, 1);
  game.Initialize();
  game.TickSeconds(1.1);
  const size_t before = game.Shots();
  // Shots fall at 0.25 s and 0.75 s, and the third would come at 1.25 s.
  EXPECT_EQ(before, 2u);

  game.controller->Restart(true);
  game.TickSeconds(3);
  // The new routine fires at 0.25, 0.75 and so on up to 2.75 s after the restart, which makes 6. A
  // surviving old routine would add its own shots from about 0.15 s on.
  EXPECT_EQ(game.Shots() - before, 6u) << "one routine fires, at the wave's rate";
  game.CompleteWave();
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 5));
  // A leftover routine would finish a second time in this span and push the game on to wave 3.
  game.TickSeconds(3);
  EXPECT_EQ(game.spawner->CurrentWave(), 2) << "a single wave finished";
}

TEST(WaveCycle, AfterARestartAFinishedWaveStillResetsTheAverageBeforeTheNextWaveStarts) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {1'000'000, 1'000'000, 1'000'000};
  game.FixDelays(0.25f, 0.5f, 0.5f);
  game.Initialize();
  game.controller->Restart(true);
  // Left empty until the event fires, so a missing event is not mistaken for an average of 0. The
  // value is taken inside the handler because a reading after the wait could not show which came
  // first, the reset or the start.
  std::optional<int32_t> averageWhenTheNextWaveStarted;
  const Connection started = game.controller->OnNextWaveStarted.Subscribe(
      [&] { averageWhenTheNextWaveStarted = game.counter->CurrentAverage(); });
  game.TickSeconds(0.1);
  game.CompleteWave();
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 5));
  EXPECT_EQ(averageWhenTheNextWaveStarted, 0);
}

TEST(WaveCycle, RequestsDuringARunAreIgnored) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {1'000'000};
  game.FixDelays(0.5f, 0.5f, 0.5f);
  game.Initialize();
  const WaveSettings running = game.spawner->CurrentWaveSettings();
  WaveSettings other = running;
  // One extra health makes the two settings differ, so an accepted request would show in the
  // comparison below.
  other.SpawnHealth += 1;
  game.spawner->StartWave(other);
  game.spawner->StartNextWave();
  game.spawner->RepeatWave();
  EXPECT_EQ(game.spawner->CurrentWave(), 1);
  EXPECT_EQ(game.spawner->CurrentWaveSettings(), running);
  game.TickSeconds(2.05);
  // Shots at 0.5, 1.0, 1.5 and 2.0 s make 4; a second routine would add to them.
  EXPECT_EQ(game.Shots(), 4u) << "still a single routine";
}

TEST(WaveCycle, TheWaveLabelsShowTheWaveAndItsThreshold) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {0, 1500};
  game.FixDelays(0.2f, 0.5f, 0.2f);
  game.Initialize();
  game.Tick();
  const auto text = [&](std::string_view name) { return game.scene.FindByName(name)->GetComponent<TextLabel>()->text; };
  EXPECT_EQ(text("CurrentWaveUI.currentWaveText"), "1");
  // Despite its name, this label shows the threshold of the wave being played: 0 for wave 1, then
  // 1500 for wave 2.
  EXPECT_EQ(text("CurrentWaveUI.nextWaveText"), "Next: 0");
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 3));
  game.Tick();
  EXPECT_EQ(text("CurrentWaveUI.currentWaveText"), "2");
  EXPECT_EQ(text("CurrentWaveUI.nextWaveText"), "Next: 1.50K");
}

}  // namespace
}  // namespace gf
