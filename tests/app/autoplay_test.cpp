// The built-in player on the whole headless game: it plays a fresh save on through the first waves, the same seed
// gives the same trace, and the command line takes --autoplay and --trace as documented.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "app/headless_runner.h"
#include "app/trace/run_trace.h"
#include "engine/store/save_store.h"
#include "game/idle/offline_earnings.h"
#include "support/game_process.h"
#include "support/pinned_tuning.h"
#include "support/prepared_save.h"
#include "support/read_file.h"
#include "support/report_board.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using test::ReadFile;

std::string PlayTraced(const std::filesystem::path& trace, uint64_t seed) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = 3 * 60 * 60;
  options.seed = seed;
  options.autoplay = true;
  options.traceFile = trace.string();
  // Three minutes of the cheap, quick pacing pass wave 10; the built-in pacing takes about twelve.
  options.settingsFile = test::WritePinnedPacing(trace.parent_path()).string();
  HeadlessRunner runner(options);
  EXPECT_EQ(runner.Prepare(), std::nullopt);
  EXPECT_EQ(runner.Run(), std::nullopt);
  EXPECT_GT(runner.Autoplay()->Actions(), 0);
  return ReadFile(trace);
}

TEST(Autoplay, AFreshGamePlayedThreeMinutesGetsPastTheFirstWavesAndTheSameSeedTracesAlike) {
  test::TempFolder folder;
  const std::string first = PlayTraced(folder.Path() / "a.csv", 11);
  const std::string second = PlayTraced(folder.Path() / "b.csv", 11);
  EXPECT_EQ(first, second);

  std::istringstream lines(first);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, RunTrace::kTraceHeader);
  std::vector<std::string> last;
  int minutes = 0;
  int waves = 0;  // wave rows, one per completed wave, in order
  while (std::getline(lines, line)) {
    last.clear();
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) last.push_back(cell);
    ASSERT_EQ(last.size(), 12u) << line;
    minutes += last[0] == "minute";
    if (last[0] == "wave") {
      EXPECT_EQ(std::stoi(last[2]), ++waves) << line;
    }
  }
  EXPECT_EQ(minutes, 2) << "rows at one and two minutes of game time (the third ends the run)";
  ASSERT_FALSE(last.empty());
  EXPECT_GT(std::stoi(last[2]), 10) << first;  // wave
  EXPECT_GE(waves, std::stoi(last[2]) - 1) << first;
  EXPECT_GT(std::stoll(last[8]), 0);                     // balls fired
  EXPECT_GT(std::stoll(last[9]), std::stoll(last[10]));  // purchases above merges
  EXPECT_EQ(last[11], "0") << "no ads without --autoplay ads";
}

// Back after an hour away, the player closes the idle popup as a person would: collecting, or, when it watches
// ads, doubling the reward with a video.
TEST(Autoplay, ThePlayerBackFromAnHourAwayCollectsTheTimeAwayOrDoublesItWithAVideo) {
  for (const bool ads : {false, true}) {
    SCOPED_TRACE(ads ? "with ads" : "without ads");
    test::TempFolder folder;
    const DateTime start = *DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
    test::PrepareSave(folder.Path(), 5);
    {
      SaveStore store(folder.Path());
      store.SaveDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START, start.AddSeconds(-3600));
      ASSERT_TRUE(store.Commit());
    }
    std::vector<std::string> args = {"--headless",
                                     "--seconds",
                                     "15",
                                     "--seed",
                                     "3",
                                     "--save-dir",
                                     folder.Path().string(),
                                     "--clock-start",
                                     start.ToIso8601Utc(),
                                     "--report",
                                     (folder.Path() / "report.json").string(),
                                     "--autoplay"};
    if (ads) args.push_back("ads");
    ASSERT_EQ(test::RunGame(args, folder.Path() / "game.log"), 0) << ReadFile(folder.Path() / "game.log");
    std::ifstream file(folder.Path() / "report.json");
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_TRUE(report.at("idlePopup").is_null()) << "the popup was closed";
    std::vector<std::string> events;
    for (const nlohmann::json& event : report.at("analytics")) events.push_back(event.at("eventId"));
    const auto count = [&events](std::string_view id) { return std::count(events.begin(), events.end(), id); };
    EXPECT_EQ(count("RewardedVideos:Shown:IdleDoubler"), 1);
    EXPECT_EQ(count("RewardedVideos:Complete:IdleDoubler"), ads ? 1 : 0);
  }
}

// The best shape left at the board's edge, with weaker ones under the turret: the player watches where the balls
// arrive and carries the best shape into their path, the centre column.
TEST(Autoplay, TheBestShapeIsCarriedFromTheEdgeIntoThePathOfTheBalls) {
  test::TempFolder folder;
  test::PrepareSave(folder.Path(), 5, {{{4, 2}, 6}, {{2, 3}, 1}, {{2, 2}, 2}, {{2, 1}, 3}});
  const std::filesystem::path report = folder.Path() / "report.json";
  const std::string settings = test::WritePinnedPacing(folder.Path()).string();
  ASSERT_EQ(test::RunGame({"--headless", "--seconds", "60", "--seed", "3", "--save-dir", folder.Path().string(),
                           "--settings", settings, "--report", report.string(), "--autoplay"},
                          folder.Path() / "game.log"),
            0)
      << ReadFile(folder.Path() / "game.log");
  const test::Board board = test::ReportedBoard(test::ReadJson(report));
  const auto best =
      std::max_element(board.begin(), board.end(), [](const auto& a, const auto& b) { return a[2] < b[2]; });
  ASSERT_NE(best, board.end());
  EXPECT_GE((*best)[2], 6);
  EXPECT_EQ((*best)[0], 2) << "the best shape (rank " << (*best)[2] << ") stands at column " << (*best)[0];
}

TEST(Autoplay, TheCommandLineTakesAutoplayWithOrWithoutAdsAndRefusesAnythingElse) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool autoplay;
    bool ads;
  };
  const Case cases[] = {
      {{"--headless"}, true, false, false},
      {{"--headless", "--autoplay"}, true, true, false},
      {{"--headless", "--autoplay", "ads"}, true, true, true},
      {{"--autoplay", "--headless"}, true, true, false},
      {{"--headless", "--autoplay", "always"}, false, false, false},
  };
  for (const Case& c : cases) {
    const CommandLineParse parse = ParseCommandLine(c.args);
    SCOPED_TRACE(parse.message);
    EXPECT_EQ(parse.outcome == CommandLineParse::Outcome::Run, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(parse.options.autoplay, c.autoplay);
    EXPECT_EQ(parse.options.autoplayAds, c.ads);
  }
}

// Past the shop's unlock the doubler is on offer; a player who watches ads takes it as soon as no screen is in
// the way (a busy board would otherwise keep it waiting), through the local ad network; one who does not never does.
TEST(Autoplay, WithAdsThePlayerTakesTheCurrencyDoublerOnceNothingIsInTheWay) {
  for (const bool ads : {true, false}) {
    SCOPED_TRACE(ads ? "ads" : "no ads");
    test::TempFolder folder;
    test::PrepareSave(folder.Path(), 5);
    CommandLineOptions options;
    options.headless = true;
    options.frames = 40 * 60;
    options.seed = 3;
    options.saveDir = folder.Path().string();
    options.autoplay = true;
    options.autoplayAds = ads;
    HeadlessRunner runner(options);
    ASSERT_EQ(runner.Prepare(), std::nullopt);
    ASSERT_EQ(runner.Run(), std::nullopt);
    const nlohmann::json report = runner.Report();
    EXPECT_EQ(test::CountOf(report.at("analytics"), "RewardedVideos:Complete:CurrencyBoost"), ads ? 1 : 0);
    EXPECT_EQ(report.at("boost").at("active"), ads) << "a 300 s boost outlasts the run";
  }
}

TEST(Autoplay, ATraceThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  test::TempFolder folder;
  CommandLineOptions options;
  options.headless = true;
  options.frames = 10;
  options.traceFile = (folder.Path() / "no-such-folder" / "trace.csv").string();
  HeadlessRunner runner(options);
  const std::optional<std::string> failure = runner.Prepare();
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("--trace"), std::string::npos) << *failure;
}

}  // namespace
}  // namespace gf
