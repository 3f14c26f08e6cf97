// The script's restart on the built-in game: each restart quits the game in the middle of a wave and starts a
// fresh one on the same saves, which resumes that wave; the old game's wave routine ends with it, and the fresh
// game's restart sequence registers its listeners once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "engine/core/ref.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "support/prepared_save.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// The wave under way as one game holds it, and how many listen to the events the restart sequence subscribes to.
struct GameView {
  int wave = 0;
  WaveSettings settings;
  int64_t threshold = 0;
  size_t waveFinishedListeners = 0;
  size_t balanceListeners = 0;
  size_t tutorialEndListeners = 0;

  static GameView Of(GameController& controller) {
    BallWaveSpawner& spawner = *controller.BallWaveSpawner;
    return {spawner.CurrentWave(),
            spawner.CurrentWaveSettings(),
            spawner.NextWaveScoreThreshold(),
            spawner.OnWaveFinished.ListenerCount(),
            controller.uiController->score->onValueChanged.ListenerCount(),
            controller.onTutorialEnds.ListenerCount()};
  }
};

TEST(ScriptRestart, EachRestartEndsTheOldWaveRoutineAndTheFreshGameResumesTheWaveWithItsListenersOnce) {
  test::TempFolder saves;
  test::PrepareSave(saves.Path(), 5);
  CommandLineOptions options;
  options.headless = true;
  options.frames = 14 * 60;
  options.seed = 8;
  options.saveDir = saves.Path().string();
  const ScriptParse script = ParseScript("5 restart\n10 restart\n", "restart.txt");
  ASSERT_FALSE(script.error);
  HeadlessRunner runner(options, script.commands);
  ASSERT_EQ(runner.Prepare(), std::nullopt);

  std::vector<GameView> atRestart;  // each game's view on its last tick
  std::vector<GameView> atStart;    // each game's view after its first tick
  std::vector<Ref<BallWaveSpawner>> spawners;
  int seen = 0;  // sessions looked at (a fresh game may reuse the old one's addresses: count, do not compare)
  while (runner.Frames() < *options.frames) {
    runner.Session().GetScene().Tick();
    GameController* controller = runner.Session().Controller();
    ASSERT_NE(controller, nullptr);
    if (runner.Sessions() != seen) {
      seen = runner.Sessions();
      atStart.push_back(GameView::Of(*controller));
      spawners.push_back(controller->BallWaveSpawner->RefAs<BallWaveSpawner>());
      ASSERT_TRUE(controller->BallWaveSpawner->IsSpawning()) << "the saved wave resumes at once";
    }
    const GameView last = GameView::Of(*controller);
    ASSERT_EQ(runner.AfterTick(), std::nullopt);
    if (runner.Sessions() != seen) atRestart.push_back(last);
  }
  ASSERT_EQ(runner.Sessions(), 3);
  ASSERT_EQ(atRestart.size(), 2u);
  ASSERT_EQ(atStart.size(), 3u);
  EXPECT_GE(atRestart[1].wave, 6) << "the game played into a wave it began itself, with a saved threshold";

  for (size_t restart = 0; restart < atRestart.size(); ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart + 1));
    EXPECT_EQ(spawners[restart].Get(), nullptr) << "the old game, and the wave routine it ran, are gone";
    const GameView& before = atRestart[restart];
    const GameView& after = atStart[restart + 1];
    EXPECT_EQ(after.wave, before.wave);
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.threshold, before.threshold);
    EXPECT_EQ(after.waveFinishedListeners, atStart[0].waveFinishedListeners);
    EXPECT_EQ(after.balanceListeners, atStart[0].balanceListeners);
    EXPECT_EQ(after.tutorialEndListeners, atStart[0].tutorialEndListeners);
  }
}

}  // namespace
}  // namespace gf
