// Whatever angles the tuning gives the waves, the balls fall where a shape can stand: a first wave tuned to aim
// beside every open cell still earns from the shapes a player has bought.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/run_script.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "support/pinned_tuning.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/tutorial_save.h"

namespace gf {
namespace {

std::string DefaultSettings() { return test::PinnedPacingText(); }

// Replaces the line that begins with start by the new text.
void ReplaceLine(std::string& text, const std::string& start, const std::string& line) {
  const size_t at = text.find("\n" + start);
  ASSERT_NE(at, std::string::npos) << start;
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at - 1, line);
}

TEST(WaveAim, AWaveTunedToAimBesideEveryOpenCellStillFallsOnTheBoughtShapes) {
  test::TempFolder folder;
  // Forty degrees: the balls would fall between the centre shape and its neighbours.
  std::string settings = DefaultSettings();
  ReplaceLine(settings, "SpawnerHalfAngle = ", "SpawnerHalfAngle = { min = 40.0, max = 40.0 }");
  ReplaceLine(settings, "SpawnerAngleMinimumDifference = ",
              "SpawnerAngleMinimumDifference = { start = 0.0, min = 0.0, max = 15.0 }");
  const std::string settingsFile = (folder.Path() / "wide.toml").string();
  std::ofstream(settingsFile) << settings;

  CommandLineOptions options;
  options.headless = true;
  options.frames = 20 * 60;
  options.seed = 3;
  options.settingsFile = settingsFile;
  options.saveDir = (folder.Path() / "save").string();
  test::SavePastTutorial(folder.Path() / "save");
  const ScriptParse script = ParseScript(
      "0.5 tap ShapePurchaseUI.button\n1 tap ShapePurchaseUI.button\n1.5 tap ShapePurchaseUI.button\n", "s");
  ASSERT_FALSE(script.error) << *script.error;
  HeadlessRunner runner(options, script.commands);
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  ASSERT_EQ(runner.Run(), std::nullopt);

  const nlohmann::json report = runner.Report();
  ASSERT_EQ(report.at("board").size(), 3u) << report.dump(2);
  const float aim = report.at("waveSettings").at("EmitterAngle").get<float>();
  EXPECT_LT(std::fabs(aim), 28.5f) << "the aim was kept over the centre cell";
  // The three shapes cost 50 + 57.5 + 66.125 of the 500 to start with; every strike since has paid.
  const double balance = report.at("score").at("coreValue").get<double>();
  EXPECT_GT(balance, 500 - 173.625 + 40) << report.dump(2);
}

}  // namespace
}  // namespace gf
