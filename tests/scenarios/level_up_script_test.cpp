// Progression end to end: the gloopfall command line, headless, plays a script from a prepared save through three
// completed waves. The player closes each level-up screen, takes one kickstart with an ad watched to the end (the
// board's seven shapes below the top rank make it run the roulette), and says yes to the rate-us prompt. The
// report and the files left in the save folder, read back through the game's own stores, must tell the same story.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "engine/services/analytics_file.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/settings/rate_us_controller.h"
#include "game/shop/gem_counter.h"
#include "game/shop/level_up_ui.h"
#include "support/pinned_tuning.h"
#include "support/prepared_save.h"
#include "support/report_board.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using test::Board;
using test::CountOf;

// Wave 9 and the two after it unlock no rank in the shop, so its prices, and the kickstart, hold still.
constexpr int kPreparedWave = 9;
// Three runs before the prompt: the first screen closed, the roulette ended, the third screen closed.
constexpr int kRateUsCountdown = 3;
constexpr int kIntervalRuns = 25;  // of the built-in settings: the countdown the prompt leaves
constexpr int kInitialGems = 45;   // of a game whose save holds no gems
constexpr int kKickstartGems = 5;  // LevelUpSettings.GemsReward of the built-in settings

// The times fit this save, seed and tuning: every screen has finished opening when its tap comes (a tap on a
// screen still opening lands on its window, and the test says so), and the run quits before wave 12 completes.
constexpr const char* kScript = R"(# every rewarded ad is watched to the end
0 ad complete
# wave 9 completes at the first strikes; its screen is closed
5 tap LevelUpUI.continue
# wave 10's screen: the kickstart, whose ad runs the roulette; the waves go on when it ends
10 tap LevelUpUI.rewardedButton
# wave 11's screen is closed, and the rate-us prompt that follows is answered
17.5 tap LevelUpUI.continue
18.5 tap UIRateUs.yes
20 quit
)";

// The analytics file's lines without their time, as the report lists them.
nlohmann::json AnalyticsFileEvents(const std::filesystem::path& folder) {
  nlohmann::json events = nlohmann::json::array();
  std::ifstream file(folder / AnalyticsFile::kFileName);
  for (std::string line; std::getline(file, line);) {
    nlohmann::json event = nlohmann::json::parse(line);
    event.erase("time");
    events.push_back(std::move(event));
  }
  return events;
}

TEST(LevelUpScript, ThreeWavesAKickstartWithTheRouletteAndARatingAgreeInTheReportAndTheSave) {
  test::TempFolder folder;
  const std::filesystem::path saves = folder.Path() / "saves";
  const std::filesystem::path script = folder.Path() / "level_up.txt";
  const std::filesystem::path reportFile = folder.Path() / "report.json";
  test::PrepareSave(saves, kPreparedWave);
  ASSERT_TRUE(PreferenceStore(saves).SetInt(RateUsController::SAVEKEY_REQUEST_COUNT, kRateUsCountdown));
  std::ofstream(script, std::ios::binary) << kScript;

  std::ostringstream out;
  std::ostringstream err;
  const int code =
      RunCommandLine({"--headless", "--seconds", "30", "--seed", "7", "--clock-start", "2026-03-01T12:00:00Z",
                      "--save-dir", saves.string(), "--script", script.string(), "--report", reportFile.string(),
                      "--settings", test::WritePinnedPacing(folder.Path()).string()},
                     out, err);
  ASSERT_EQ(code, 0) << err.str();
  const nlohmann::json report = test::ReadJson(reportFile);
  EXPECT_EQ(report.at("end"), "quit");
  for (const auto& command : report.at("script")) {
    const std::string text = command.at("command");
    const std::string result = command.at("result");
    if (text.rfind("tap ", 0) == 0) {
      EXPECT_EQ(result, "tapped") << "line " << command.at("line") << ": " << text;
    }
  }

  // Waves 9, 10 and 11 completed, each screen closed: wave 12 runs, with nothing left open over it.
  const SaveStore store(saves);
  EXPECT_EQ(report.at("wave"), kPreparedWave + 3);
  EXPECT_EQ(store.LoadInt(BallWaveSpawner::SAVEKEY_WAVE), kPreparedWave + 3);
  EXPECT_EQ(report.at("panels"), nlohmann::json::array());

  // The roulette raised one shape of the prepared board by one rank, where it stood, and saved the board.
  const Board board = test::ReportedBoard(report);
  EXPECT_EQ(test::SavedBoard(store), board);
  const Board prepared = test::BoardOf(test::MiddleBoard());
  ASSERT_EQ(board.size(), prepared.size());
  int upgraded = 0;
  for (size_t i = 0; i < board.size(); ++i) {
    EXPECT_EQ(board[i][0], prepared[i][0]);
    EXPECT_EQ(board[i][1], prepared[i][1]);
    const int raised = board[i][2] - prepared[i][2];
    EXPECT_TRUE(raised == 0 || raised == 1) << "the shape at (" << board[i][0] << ", " << board[i][1] << ")";
    upgraded += raised;
  }
  EXPECT_EQ(upgraded, 1) << "one free upgrade";

  // One kickstart paid its gems (no golden shape broke); the balances in the report are the saved ones.
  EXPECT_EQ(report.at("gems"), kInitialGems + kKickstartGems);
  EXPECT_EQ(store.LoadInt(GemCounter::SAVEKEY_GEMS), kInitialGems + kKickstartGems);
  const std::optional<BigValue> score = store.Load<BigValueSaveType>(GameController::SAVEKEY_SCORE);
  ASSERT_TRUE(score);
  EXPECT_EQ(report.at("score").at("coreValue"), score->coreValue);
  EXPECT_EQ(report.at("score").at("coreExponent"), score->coreExponent);
  EXPECT_EQ(report.at("score").at("text"), score->ValueString());
  nlohmann::json golden = nlohmann::json::array();
  if (auto shapes = store.LoadArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES))
    for (const GoldenShapeSaveObject& shape : *shapes)
      golden.push_back({{"x", static_cast<int>(shape.Position.x)}, {"y", static_cast<int>(shape.Position.y)}});
  nlohmann::json reportedGolden = nlohmann::json::array();
  for (const auto& shape : report.at("golden")) reportedGolden.push_back({{"x", shape.at("x")}, {"y", shape.at("y")}});
  EXPECT_EQ(reportedGolden, golden);

  // "Yes" ends the asking and opens the store page, which a headless run records instead of opening.
  EXPECT_EQ(report.at("rateUs"), (nlohmann::json{{"countdown", kIntervalRuns}, {"enabled", false}}));
  const PreferenceStore preferences(saves);
  EXPECT_EQ(preferences.GetInt(RateUsController::SAVEKEY_REQUEST_COUNT), kIntervalRuns);
  EXPECT_EQ(preferences.GetInt(RateUsController::SAVEKEY_ENABLED, 1), 0);
  EXPECT_EQ(report.at("links"),
            nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.example.gloopfall"}));

  // Every screen offered the kickstart; one was watched, and it paid the gems from the video.
  const nlohmann::json& events = report.at("analytics");
  EXPECT_EQ(CountOf(events, LevelUpUI::kShownEvent), 3);
  EXPECT_EQ(CountOf(events, LevelUpUI::kCompletedEvent), 1);
  EXPECT_EQ(CountOf(events, "WaveNumberV2:10"), 1);
  const nlohmann::json gemSource{{"type", "resource"},       {"flow", "source"},
                                 {"currency", "Gems"},       {"amount", static_cast<double>(kKickstartGems)},
                                 {"itemType", "GemVideoAd"}, {"itemId", "GemVideoAd"}};
  EXPECT_EQ(std::count(events.begin(), events.end(), gemSource), 1) << events.dump(2);
  EXPECT_EQ(AnalyticsFileEvents(saves), events);
}

}  // namespace
}  // namespace gf
