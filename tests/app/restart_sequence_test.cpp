// The game controller's start-up and restart sequences on the whole built-in game: the real scene, the real save
// store and preference store in a temporary folder, headless ticks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/services/analytics_recorder.h"
#include "engine/store/save_store.h"
#include "game/balls/average_score_counter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/big_value_save_type.h"
#include "support/temp_folder.h"
#include "support/tutorial_save.h"

namespace gf {
namespace {

// One game on its own temporary folder. The session is declared last and so destroyed first, while
// the recorder it was given a pointer to and the save folder still exist. Start must come before
// every helper that goes through the session.
struct HeadlessGame {
  test::TempFolder saves;
  AnalyticsRecorder recorder;
  std::unique_ptr<GameSession> session;

  void Start() {
    SessionSetup setup;
    setup.saveFolder = saves.Path();
    setup.recorder = &recorder;
    CommandLineOptions options;
    options.headless = true;
    options.seed = 11;
    session = std::make_unique<GameSession>(options, setup);
    ASSERT_EQ(session->Setup(), std::nullopt);
    ASSERT_NE(session->Controller(), nullptr);
    // Tests look at the game after this first tick, not straight after Setup.
    session->GetScene().Tick();
  }
  GameController& Controller() { return *session->Controller(); }
  SaveStore& Store() { return session->GetSaveStore(); }
  // The balance as the interface's score counter holds it; what was saved is checked separately,
  // through Store().
  const BigValue& Balance() { return Controller().uiController->score->LastValue(); }
  void TickSeconds(double seconds) {
    // Sixty ticks count as one second and a fraction of a tick is dropped: 0.1 seconds is 6 ticks,
    // 3 seconds is 180.
    for (int tick = 0; tick < static_cast<int>(seconds * 60); ++tick) session->GetScene().Tick();
  }
  // Ticks until the wave number changes or the time runs out; the number reached.
  int RunUntilWaveAfter(int wave, double seconds) {
    // At most seconds * 60 ticks, 1800 for 30 seconds. When time runs out the unchanged wave
    // number is returned, so the caller's comparison fails instead of the test hanging.
    for (int tick = 0; tick < static_cast<int>(seconds * 60); ++tick) {
      session->GetScene().Tick();
      if (Controller().BallWaveSpawner->CurrentWave() != wave) break;
    }
    return Controller().BallWaveSpawner->CurrentWave();
  }
  int Count(std::string_view eventId) const {
    int count = 0;
    // The comparison adds 0 or 1, and only a whole id matches, not a prefix.
    for (const std::string& id : recorder.DesignEventIds()) count += id == eventId;
    return count;
  }
};

TEST(RestartSequence, AFreshStartWritesTheFirstKeysStartsAtTheInitialScoreAndWaitsInTheTutorial) {
  HeadlessGame game;
  game.Start();
  for (std::string_view key : {"firstRun", "lastTimeOnline", "waveSettings"})
    EXPECT_TRUE(game.Store().HasKey(key)) << key;
  EXPECT_TRUE(game.Controller().IsFirstRun());
  EXPECT_EQ(game.Count("RunsPlayed:0"), 2) << "the interface's start and the sequence's own, without a main menu";
  EXPECT_TRUE(game.Controller().IsRunning());
  EXPECT_TRUE(game.Controller().IsTutorial());
  EXPECT_EQ(game.Balance(), BigValue(500.0));
  EXPECT_EQ(game.Controller().BallWaveSpawner->CurrentWave(), 1);
  game.TickSeconds(3);
  EXPECT_FALSE(game.Controller().BallWaveSpawner->IsSpawning()) << "the first wave waits for the tutorial's own";
  EXPECT_EQ(game.Controller().GameTime(), 0.0f) << "the game clock stands still in the tutorial";
  EXPECT_FALSE(game.Store().HasKey(GameController::SAVEKEY_TUTORIAL));
}

TEST(RestartSequence, AStartPastTheTutorialPlaysTheSavedWaveAtOnce) {
  HeadlessGame game;
  // Written before Start, so that the session finds the finished tutorial when it sets up.
  test::SavePastTutorial(game.saves.Path());
  game.Start();
  EXPECT_FALSE(game.Controller().IsTutorial());
  game.TickSeconds(3);
  EXPECT_TRUE(game.Controller().BallWaveSpawner->IsSpawning());
  // The 180 ticks come to about 3 seconds; the bound leaves a tenth, 6 ticks, for rounding and the
  // start.
  EXPECT_GT(game.Controller().GameTime(), 2.9f);
}

TEST(RestartSequence, TheBalanceIsSavedOnEveryChangeAndARestartReadsItBack) {
  HeadlessGame first;
  first.Start();
  first.Controller().AddPoints(first.Controller().BallWaveSpawner->CurrentWave(), 250);
  // The starting 500 plus 250. No tick runs between the two calls, so AddPoints itself must have
  // saved the balance.
  EXPECT_EQ(first.Store().Load<BigValueSaveType>("score"), BigValue(750.0));

  // A restart in the same process reads the saved balance back and does not count first-run twice more.
  first.Controller().Restart(true);
  EXPECT_EQ(first.Balance(), BigValue(750.0));
  EXPECT_TRUE(first.Controller().IsRunning());
}

TEST(RestartSequence, PointsOfAnEarlierWaveRaiseTheBalanceButNotTheAverage) {
  HeadlessGame game;
  game.Start();
  GameController& controller = game.Controller();
  const int wave = controller.BallWaveSpawner->CurrentWave();
  // With the current wave at 1, this call names wave 2 and the later one wave 0.
  controller.AddPoints(wave + 1, 40);  // no ball of another wave counts toward this one
  game.TickSeconds(0.1);
  // A copy, taken after the ticks, so the later comparison shows only what the earlier wave's
  // points changed.
  const auto averageBefore = controller.AverageScoreCounter->CurrentAverage();
  controller.AddPoints(wave - 1, 40);
  game.TickSeconds(0.1);
  EXPECT_EQ(controller.AverageScoreCounter->CurrentAverage(), averageBefore);
  // Both additions reach the balance: 500 + 40 + 40.
  EXPECT_EQ(game.Balance(), BigValue(580.0));
}

TEST(RestartSequence, RepeatedRestartsStillFinishEachWaveOnce) {
  HeadlessGame game;
  game.Start();
  GameController& controller = game.Controller();
  // Anything a restart set up a second time without removing the first would make one wave finish
  // several times below.
  for (int restart = 0; restart < 3; ++restart) controller.Restart(true);
  int completions = 0;
  // Subscribed after the restarts, so that only completions from here on are counted.
  Connection completed = controller.OnWaveCompleted.Subscribe([&] { ++completions; });

  // Finishes wave 1 without having to earn its points; the change to wave 2 still comes through
  // ticks, which the next line runs.
  controller.ForceLevelUp();
  EXPECT_EQ(game.RunUntilWaveAfter(1, 30), 2);
  // Another 120 ticks give a surplus completion time to show up as wave 3 or as a second count.
  game.TickSeconds(2);
  EXPECT_EQ(controller.BallWaveSpawner->CurrentWave(), 2) << "one wave finished, not one per restart";
  EXPECT_EQ(completions, 1);
  // The completed mark must be gone once wave 2 is current, and the store must already name that
  // wave.
  EXPECT_FALSE(controller.WaveCompleted());
  EXPECT_EQ(game.Store().LoadInt("wave"), 2);
}

}  // namespace
}  // namespace gf
