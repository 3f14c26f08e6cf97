// The whole tutorial as a newcomer plays it: the gloopfall command line, headless, on a fresh save, through the
// real buy button and drags, and the report and the save file read back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "engine/store/save_store.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/tutorial/tutorial_controller.h"
#include "support/level_up_script.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// The built-in tuning, with a second wave long enough to be still under way when the run ends.
std::string LongSecondWave() {
  std::string text(*EmbeddedFile("settings.toml"));
  const std::string key = "PredefinedWaveThresholds = ";
  const size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, key + "[10, 1000000]");
  return text;
}

// What the hands show: two presses on the buy button (the shapes stand on (2, 2), then (1, 2)); the stroke from
// the first shape to the second (the merged shape stands on (1, 2)); the stroke from it to the cell under the
// balls.
constexpr const char* kNewcomer = R"(0.5 tap ShapePurchaseUI.button
1 tap ShapePurchaseUI.button
2.5 drag 2,2 -> 1,2
4 drag 1,2 -> 2,2
)";

TEST(TutorialScript, ANewcomerPlaysTheWholeTutorialAndTheSecondWaveIsUnderWay) {
  test::TempFolder folder;
  const std::filesystem::path saves = folder.Path() / "saves";
  const std::filesystem::path settings = folder.Path() / "settings.toml";
  const std::filesystem::path script = folder.Path() / "newcomer.txt";
  const std::filesystem::path report = folder.Path() / "report.json";
  std::ofstream(settings, std::ios::binary) << LongSecondWave();
  // The newcomer also closes the level-up screen that the completed first wave opens.
  std::ofstream(script, std::ios::binary) << kNewcomer << test::ContinueTaps(5, 20);

  std::ostringstream out;
  std::ostringstream err;
  const int code =
      RunCommandLine({"--headless", "--seconds", "30", "--seed", "7", "--settings", settings.string(), "--save-dir",
                      saves.string(), "--script", script.string(), "--report", report.string()},
                     out, err);
  ASSERT_EQ(code, 0) << err.str();
  std::ifstream reportFile(report);
  const nlohmann::json run = nlohmann::json::parse(reportFile);

  int continued = 0;
  for (const auto& command : run.at("script")) {
    const std::string result = command.at("result");
    if (command.at("command").get<std::string>().find("LevelUpUI.continue") != std::string::npos) {
      continued += result == "tapped";  // the other taps find the screen closed, as they should
      continue;
    }
    EXPECT_EQ(result.rfind("failed", 0), std::string::npos) << command.dump();
  }
  EXPECT_EQ(continued, 1) << "one level-up screen: the first wave's";
  EXPECT_EQ(run.at("tutorial"), (nlohmann::json{{"completed", true}, {"frame", 3}}));
  EXPECT_EQ(run.at("wave"), 2);
  EXPECT_EQ(run.at("waveCompleted"), false);
  EXPECT_GT(run.at("ballsInFlight").get<int>(), 0) << "the second wave is firing";
  EXPECT_GT(run.at("gameTime").get<double>(), 10) << "the game clock runs again after the tutorial";

  std::vector<std::string> funnel;
  for (const auto& event : run.at("analytics"))
    if (const std::string id = event.value("eventId", ""); id.starts_with("FTUE:")) funnel.push_back(id);
  EXPECT_EQ(funnel, (std::vector<std::string>{"FTUE:Funnel:BuyShapesCompleted", "FTUE:Funnel:MergeShapesCompleted",
                                              "FTUE:Funnel:MoveShapeCompleted"}));

  const SaveStore store(saves);
  EXPECT_EQ(store.LoadBool(GameController::SAVEKEY_TUTORIAL), true);
  EXPECT_EQ(store.LoadInt(TutorialController::SAVEKEY_TUTORIAL_FRAME), 3);
}

}  // namespace
}  // namespace gf
