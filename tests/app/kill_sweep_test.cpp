// The built game killed with SIGKILL at each of its save writes in turn while a script buys, merges, moves, swaps
// and sells, then started again: what it shows is always the state before or after one whole action, never a
// state between. strace delivers the kill on entry to the chosen pwrite64 call, the one SQLite writes with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "action_script.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr const char* kStrace = "/usr/bin/strace";
// The kill points are all write calls when there are at most this many, else this many spread evenly over them.
constexpr int kMostKillPoints = 60;

// The leak checker of a sanitizer build cannot run under ptrace, so the traced game goes without it (the
// restarts keep it).
std::string TracedSanitizerOptions() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

std::vector<std::string> Traced(std::vector<std::string> straceArgs) {
  std::vector<std::string> launcher{kStrace, "-f", "-qq", "-E", TracedSanitizerOptions(), "-e", "trace=pwrite64"};
  launcher.insert(launcher.end(), straceArgs.begin(), straceArgs.end());
  return launcher;
}

// Runs the attempt's script through strace; the exit code, or -1 when a signal (the injected kill) ended it.
int RunTraced(const test::ActionScript& script, const std::filesystem::path& attempt,
              const std::vector<std::string>& straceArgs) {
  test::GameProcess game(script.RunArgs(attempt), attempt / "game.log", Traced(straceArgs));
  return game.Started() ? game.Wait() : -2;
}

TEST(KillSweep, AKillAtAnyWriteLeavesTheStateBeforeOrAfterOneWholeAction) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed (./dev installs it)";
  test::TempFolder work;
  const test::ActionScript script(work.Path());
  // The unkilled runs go through strace as well, so that they see the same process as the killed ones.
  const std::vector<test::PlayerState> states = script.StatesBetweenActions(Traced({"-o", "/dev/null"}));
  ASSERT_FALSE(states.empty());

  // How many writes the whole script makes, from strace's own trace of an unkilled run.
  const std::filesystem::path counted = script.Attempt("counted", test::kWholeActions.size());
  script.CopyPreparedSave(counted);
  ASSERT_EQ(RunTraced(script, counted, {"-o", (counted / "trace.txt").string()}), 0);
  std::istringstream trace(test::ReadFile(counted / "trace.txt"));
  int writes = 0;
  for (std::string line; std::getline(trace, line);) writes += line.find("pwrite64(") != std::string::npos;
  ASSERT_GT(writes, static_cast<int>(test::kWholeActions.size())) << "every action writes";

  const int points = std::min(writes, kMostKillPoints);
  for (int point = 0; point < points; ++point) {
    const int when = 1 + static_cast<int>(static_cast<long long>(point) * writes / points);
    const std::filesystem::path attempt = script.Attempt(fmt::format("kill{}", when), test::kWholeActions.size());
    script.CopyPreparedSave(attempt);
    ASSERT_EQ(RunTraced(script, attempt,
                        {"-o", "/dev/null", "-e", fmt::format("inject=pwrite64:signal=SIGKILL:when={}", when)}),
              -1)
        << "the kill at write " << when << " did not end the game: " << test::ReadFile(attempt / "game.log");
    const test::Restart restart = script.Restarted(attempt);
    ASSERT_TRUE(restart.exitCode == 0 && restart.state)
        << "no start after the kill at write " << when << ": " << test::ReadFile(attempt / "restart.log");
    EXPECT_TRUE(std::find(states.begin(), states.end(), *restart.state) != states.end())
        << "killed at write " << when << " of " << writes << ", the game came back with "
        << test::Describe(*restart.state) << ", which is no state between whole actions";
  }
}

}  // namespace
}  // namespace gf
