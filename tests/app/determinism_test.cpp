#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace gf {
namespace {

const std::string kBinary = std::string(GLOOPFALL_BINARY_DIR) + "/app/gloopfall";

// Runs the game binary with the arguments (none may need quoting) and returns its exit code.
int RunBinary(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::string command = kBinary;
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadReport(const std::filesystem::path& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file);
}

// The same binary, seed, clock start and save give the same game twice: every report field but the folder's
// name. 120 seconds of game rather than 600 keep the test quick under the sanitizers; the run is the same loop.
TEST(Determinism, TheSameSeedOnTheSameSaveGivesTheSameReportTwice) {
  test::TempFolder work;
  const std::filesystem::path prepared = work / "prepared";
  const std::vector<std::string> common{"--headless", "--seed", "7", "--clock-start", "2026-03-01T12:00:00Z"};
  std::vector<std::string> prepare = common;
  prepare.insert(prepare.end(), {"--seconds", "30", "--save-dir", prepared.string()});
  ASSERT_EQ(RunBinary(prepare, work / "prepare.log"), 0);

  std::vector<nlohmann::json> reports;
  for (const char* copy : {"a", "b"}) {
    std::filesystem::copy(prepared, work / copy, std::filesystem::copy_options::recursive);
    std::vector<std::string> run = common;
    const std::filesystem::path report = work / (std::string(copy) + ".json");
    run.insert(run.end(), {"--seconds", "120", "--save-dir", (work / copy).string(), "--report", report.string()});
    ASSERT_EQ(RunBinary(run, work / (std::string(copy) + ".log")), 0) << copy;
    reports.push_back(ReadReport(report));
    reports.back().erase("saveDir");
  }
  EXPECT_EQ(reports[0].at("frames"), 7200);
  EXPECT_EQ(reports[0], reports[1]) << reports[0].dump(2) << "\n" << reports[1].dump(2);
}

}  // namespace
}  // namespace gf
