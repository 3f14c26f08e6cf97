// The built game run twice as a child process, headless for 600 seconds of game with seed 7, each time on a copy
// of the same prepared save: shapes on the board, the tutorial done, a wave running.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/prepared_save.h"
#include "support/game_process.h"
#include "support/level_up_script.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr int kPreparedWave = 3;

nlohmann::json ReadReport(const std::filesystem::path& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

TEST(Determinism, TenMinutesWithSeedSevenOnAPreparedSaveGiveTheSameReportTwice) {
  test::TempFolder work;
  const std::filesystem::path prepared = work / "prepared";
  test::PrepareSave(prepared, kPreparedWave);
  const std::vector<std::string> clock{"--clock-start", "2026-03-01T12:00:00Z"};
  // A few seconds of play leave the wave running in the save: its settings and threshold written, balls fired.
  std::vector<std::string> prepare{"--headless", "--seconds", "3", "--seed", "5", "--save-dir", prepared.string()};
  prepare.insert(prepare.end(), clock.begin(), clock.end());
  ASSERT_EQ(test::RunGame(prepare, work / "prepare.log"), 0);

  std::vector<nlohmann::json> reports;
  for (const std::string copy : {"a", "b"}) {
    std::filesystem::copy(prepared, work / copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path report = work / (copy + ".json");
    // The player closes every level-up screen, so the ten minutes play through many waves.
    const std::filesystem::path script = test::WriteContinueScript(work / "continue.txt", 0.5, 600);
    std::vector<std::string> run{
        "--headless", "--seconds",     "600",      "--seed",       "7", "--save-dir", (work / copy).string(),
        "--report",   report.string(), "--script", script.string()};
    run.insert(run.end(), clock.begin(), clock.end());
    ASSERT_EQ(test::RunGame(run, work / (copy + ".log")), 0) << copy;
    reports.push_back(ReadReport(report));
    ASSERT_TRUE(reports.back().is_object()) << copy << ": no report";
    reports.back().erase("saveDir");
  }
  const nlohmann::json& report = reports[0];
  EXPECT_EQ(report.at("frames"), 600 * 60);
  // The run played: the prepared board earned and waves went by, so the comparison covers a game that moves.
  EXPECT_EQ(report.at("board").size(), test::MiddleBoard().size());
  EXPECT_GT(report.at("wave").get<int>(), kPreparedWave + 3);
  EXPECT_GT(report.at("score").at("coreValue").get<double>(), 0);
  EXPECT_FALSE(report.at("analytics").empty());
  EXPECT_EQ(reports[0], reports[1]) << reports[0].dump(2) << "\n" << reports[1].dump(2);
}

}  // namespace
}  // namespace gf
