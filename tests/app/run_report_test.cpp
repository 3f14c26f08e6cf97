// The run report's game fields against the game itself: a headless run of the built-in scene on a prepared save,
// its report compared with what the controller's components hold when the run has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics_recorder.h"
#include "engine/store/save_store.h"
#include "game/balls/ball.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/shop/gem_counter.h"
#include "support/level_up_script.h"
#include "support/pinned_tuning.h"
#include "support/prepared_save.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// Counts the direct children of the root that carry a Ball component. A child marked for
// destruction may still be in the list, so it is left out; balls nested deeper would not be
// counted.
int BallsUnder(const SceneObject& root) {
  int balls = 0;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (!root.Child(i).IsBeingDestroyed() && root.Child(i).GetComponent<Ball>()) ++balls;
  return balls;
}

TEST(RunReport, TheGameFieldsReadWhatTheGameHoldsAtTheEnd) {
  test::TempFolder saves;
  test::PrepareSave(saves.Path(), 5);
  // Written after the prepared save and before the runner loads the folder, so the restored game
  // starts with one golden shape at (1, 3).
  SaveStore(saves.Path())
      .SaveArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES,
                                      std::vector<GoldenShapeSaveObject>{{{1, 3}}});
  CommandLineOptions options;
  options.headless = true;
  // 2400 frames, which is 40 seconds at 60 ticks a second.
  options.frames = 40 * 60;
  options.seed = 4;
  options.saveDir = saves.Path().string();
  options.settingsFile = test::WritePinnedPacing(saves.Path()).string();
  // The player closes every level-up screen, so balls are in flight at the end.
  const ScriptParse script = ParseScript(test::ContinueTaps(0.5, 40), "continue.txt");
  // The error is an optional, so success means it is empty; going on with a refused script would
  // play a game without the taps that this test relies on.
  ASSERT_FALSE(script.error) << *script.error;
  HeadlessRunner runner(options, script.commands);
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  ASSERT_EQ(runner.Run(), std::nullopt);
  // Taken after Run has returned and while the runner still holds its session, so the report and
  // the live components describe the same final tick.
  const nlohmann::json report = runner.Report();
  const GameController& controller = *runner.Session().Controller();
  const BallWaveSpawner& spawner = *controller.BallWaveSpawner;

  EXPECT_EQ(report.at("frames"), 40 * 60);
  // Read back as float because JSON keeps the number as a double; a float widened to double
  // converts back unchanged, so exact equality is fair here.
  EXPECT_EQ(report.at("gameTime").get<float>(), controller.GameTime());
  // Being strictly past the saved wave shows that the next comparisons see values the run has
  // produced, not just the ones it loaded.
  EXPECT_GT(report.at("wave").get<int>(), 5) << "wave 5 completes at its first strikes on this board";
  EXPECT_EQ(report.at("wave"), spawner.CurrentWave());
  EXPECT_EQ(report.at("threshold"), spawner.NextWaveScoreThreshold());
  EXPECT_EQ(report.at("waveCompleted"), controller.WaveCompleted());
  EXPECT_EQ(report.at("waveSettings").at("SpawnHealth"), spawner.CurrentWaveSettings().SpawnHealth);
  EXPECT_EQ(report.at("waveSettings").at("EmitterAngle").get<float>(), spawner.CurrentWaveSettings().EmitterAngle);

  const BigValue& balance = controller.uiController->score->LastValue();
  // The lower bound comes first, so that a balance which never grew cannot pass merely by matching
  // the report.
  EXPECT_GT(balance, BigValue(500.0)) << "the board earned";
  EXPECT_EQ(report.at("score"), (nlohmann::json{{"coreValue", balance.coreValue},
                                                {"coreExponent", balance.coreExponent},
                                                {"text", balance.ValueString()}}));

  nlohmann::json board = nlohmann::json::array();
  std::vector<ShapeSaveObject> prepared = test::MiddleBoard();
  // JSON arrays compare element by element, so the expected shapes need the report's order: by x,
  // then by y. For example, (1, 3) comes before (2, 0).
  std::sort(prepared.begin(), prepared.end(), [](const ShapeSaveObject& a, const ShapeSaveObject& b) {
    return std::pair(a.Position.x, a.Position.y) < std::pair(b.Position.x, b.Position.y);
  });
  for (const ShapeSaveObject& shape : prepared)
    board.push_back(
        {{"x", static_cast<int>(shape.Position.x)}, {"y", static_cast<int>(shape.Position.y)}, {"rank", shape.Rank}});
  // The expected side comes from the prepared save, not from the live board, so this also requires
  // that every shape kept its position and rank through the run.
  EXPECT_EQ(report.at("board"), board);
  // The restored golden shape stood in the balls' way: it took its hits, broke and paid its gems.
  EXPECT_EQ(report.at("golden"), nlohmann::json::array());
  ASSERT_NE(controller.GemCounter, nullptr);
  EXPECT_GT(controller.GemCounter->Gems(), 45);

  const int balls = BallsUnder(*spawner.root.Get());
  // Without a ball in flight, the next check would only compare zero with zero.
  EXPECT_GT(balls, 0);
  EXPECT_EQ(report.at("ballsInFlight"), balls);

  // Every design event sent, in order (the golden shape's gems are a resource event besides).
  std::vector<std::string> sent;
  // Only design events are collected, in report order, because the recorder's list holds design
  // event ids and the vectors are compared position by position.
  for (const nlohmann::json& event : report.at("analytics"))
    if (event.at("type") == "design") sent.push_back(event.at("eventId"));
  EXPECT_EQ(sent, runner.Recorder().DesignEventIds());
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "WaveNumberV2:6"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "RewardedVideos:Shown:Kickstart"), sent.end())
      << "wave 5's level-up screen offered the kickstart";
  ASSERT_NE(controller.GemCounter, nullptr);
  EXPECT_EQ(report.at("gems"), controller.GemCounter->Gems());
}

}  // namespace
}  // namespace gf
