// The built game killed with SIGKILL at each of its save writes in turn while a script buys, merges, moves, swaps
// and sells, then started again: what it shows is always the state before or after one whole action, never a
// state between. strace delivers the kill on entry to the chosen pwrite64 call, the one SQLite writes with.
//
// The balls never start (their wave's start delay is an hour), so nothing but the script changes the board, the
// balance, the purchase counts or the gems, and every expected state is known exactly: it is the state that the
// same script cut after its k-th action leaves, for k from none to all.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"
#include "engine/store/store_test_support.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/persistence/big_value_save_type.h"
#include "game/shop/gem_counter.h"
#include "prepared_save.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr const char* kStrace = "/usr/bin/strace";
constexpr int kPreparedWave = 5;  // the sell zone is open from wave 3, every cell the script uses from wave 5
// The kill points are all write calls when there are at most this many, else this many spread evenly over them.
constexpr int kMostKillPoints = 60;

// One player action an entry (with the taps that open and close the shop around its purchases). MiddleBoard: rank
// 4 at (2,3), (2,2), (2,1); rank 3 at (1,2), (3,2); rank 2 at (1,1), (3,1); from wave 5 the shop replaces the
// purchase button. Cell (3,2) stands at world (1.6, -1.5); the sell zone's centre at (2.92, -6.58).
const std::vector<std::string> kActions = {
    "1.0 tap ShopButtonUI.button\n1.5 tap ShopItem.0.button",   // a rank-0 shape onto a free cell
    "2.0 tap ShopItem.0.button\n2.5 tap ShopController.close",  // a second, at the grown price
    "3.2 drag 1,1 -> 3,1",                                      // merge: the two rank-2 shapes become a rank 3
    "3.9 drag 1,2 -> 1,1",                                      // move onto the cell the merge emptied
    "4.6 drag 3,2 -> 2,1",                                      // swap a rank 3 with a rank 4
    "5.3 drag-world 1.6,-1.5 -> 2.92,-6.58",                    // sale of the rank 4 now on (3,2)
};
constexpr const char* kRunSeconds = "6.2";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The built-in tuning with every wave's first ball an hour away.
std::string BallessSettings() {
  std::string text(*EmbeddedFile("settings.toml"));
  const std::string key = "StartDelaySeconds = ";
  const size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, key + "{ min = 3600.0, max = 3600.0 }");
  return text;
}

// What a player could lose: the board, the balance, the purchase counts and the gems, as a restarted game shows
// them (the counts, which the report lacks, as the save holds them after that start).
struct PlayerState {
  std::vector<std::string> board;
  std::string balance;
  std::vector<std::string> counts;
  int gems = 0;
  bool operator==(const PlayerState&) const = default;
};

std::string Describe(const PlayerState& state);
void PrintTo(const PlayerState& state, std::ostream* out) { *out << Describe(state); }

std::string Describe(const PlayerState& state) {
  return fmt::format("board [{}], balance {}, counts [{}], gems {}", fmt::join(state.board, " "), state.balance,
                     fmt::join(state.counts, " "), state.gems);
}

class KillSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed (./dev installs it)";
    test::WriteFile(work_ / "settings.toml", BallessSettings());
    prepared_ = work_ / "prepared";
    test::PrepareSave(prepared_, kPreparedWave);
    SaveStore store(prepared_);
    store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, BigValue(1'000'000));
    store.SaveInt(GemCounter::SAVEKEY_GEMS, 7);
  }

  std::vector<std::string> RunArgs(const std::filesystem::path& folder, const std::filesystem::path& script,
                                   const char* seconds) const {
    return {"--headless",
            "--seconds",
            seconds,
            "--seed",
            "5",
            "--settings",
            (work_ / "settings.toml").string(),
            "--save-dir",
            folder.string(),
            "--script",
            script.string(),
            "--clock-start",
            "2026-03-01T12:00:00Z"};
  }

  // A fresh copy of the prepared save and a script of the first `actions` actions.
  std::filesystem::path Attempt(const std::string& name, size_t actions) {
    const std::filesystem::path folder = work_ / name;
    std::filesystem::create_directories(folder);
    std::filesystem::copy(prepared_, folder / "saves", std::filesystem::copy_options::recursive);
    std::string script;
    for (size_t i = 0; i < actions; ++i) script += kActions[i] + "\n";
    test::WriteFile(folder / "script.txt", script);
    return folder;
  }

  // Runs the game through strace; the exit code, or -1 when a signal (the injected kill) ended it.
  int RunTraced(const std::filesystem::path& folder, const std::vector<std::string>& straceArgs) {
    std::vector<std::string> launcher{kStrace, "-f", "-qq", "-e", "trace=pwrite64"};
    launcher.insert(launcher.end(), straceArgs.begin(), straceArgs.end());
    test::GameProcess game(RunArgs(folder / "saves", folder / "script.txt", kRunSeconds), folder / "game.log",
                           launcher);
    return game.Started() ? game.Wait() : -2;
  }

  // Starts the game on what a run left and reads back the player's state.
  std::optional<PlayerState> Restarted(const std::filesystem::path& folder) {
    test::WriteFile(folder / "empty.txt", "");
    std::vector<std::string> args = RunArgs(folder / "saves", folder / "empty.txt", "0.05");
    args.insert(args.end(), {"--report", (folder / "report.json").string()});
    if (test::RunGame(args, folder / "restart.log") != 0) return std::nullopt;
    const nlohmann::json report = nlohmann::json::parse(ReadText(folder / "report.json"), nullptr, false);
    if (!report.is_object()) return std::nullopt;
    PlayerState state;
    for (const auto& shape : report.at("board"))
      state.board.push_back(
          fmt::format("{},{}:{}", shape.at("x").get<int>(), shape.at("y").get<int>(), shape.at("rank").get<int>()));
    std::sort(state.board.begin(), state.board.end());
    state.balance = fmt::format("{}e{}", report.at("score").at("coreValue").get<double>(),
                                report.at("score").at("coreExponent").get<int64_t>());
    state.gems = report.at("gems").get<int>();
    const test::RawDatabase raw(folder / "saves" / "save.db");
    state.counts = raw.Column(
        "SELECT key || '=' || hex(value) FROM entries WHERE key LIKE 'SpawnedShapeCount_Rank%' ORDER BY key");
    return state;
  }

  test::TempFolder work_;
  std::filesystem::path prepared_;
};

TEST_F(KillSweep, AKillAtAnyWriteLeavesTheStateBeforeOrAfterOneWholeAction) {
  // The states the script passes through: each action must change what the player has, or it tests nothing.
  std::vector<PlayerState> states;
  for (size_t actions = 0; actions <= kActions.size(); ++actions) {
    const std::filesystem::path folder = Attempt(fmt::format("cut{}", actions), actions);
    ASSERT_EQ(RunTraced(folder, {"-o", "/dev/null"}), 0) << ReadText(folder / "game.log");
    const std::optional<PlayerState> state = Restarted(folder);
    ASSERT_TRUE(state) << ReadText(folder / "restart.log");
    if (!states.empty()) {
      ASSERT_NE(*state, states.back()) << "action " << actions << " changed nothing: " << ReadText(folder / "game.log");
    }
    states.push_back(*state);
  }

  // How many writes the whole script makes, from strace's own trace of an unkilled run.
  const std::filesystem::path counted = Attempt("counted", kActions.size());
  ASSERT_EQ(RunTraced(counted, {"-o", (counted / "trace.txt").string()}), 0);
  std::istringstream trace(ReadText(counted / "trace.txt"));
  int writes = 0;
  for (std::string line; std::getline(trace, line);) writes += line.find("pwrite64(") != std::string::npos;
  ASSERT_GT(writes, static_cast<int>(kActions.size())) << "every action writes";

  const int points = std::min(writes, kMostKillPoints);
  for (int point = 0; point < points; ++point) {
    const int when = 1 + static_cast<int>(static_cast<long long>(point) * writes / points);
    const std::filesystem::path folder = Attempt(fmt::format("kill{}", when), kActions.size());
    ASSERT_EQ(RunTraced(folder, {"-o", "/dev/null", "-e", fmt::format("inject=pwrite64:signal=SIGKILL:when={}", when)}),
              -1)
        << "the kill at write " << when << " did not end the game: " << ReadText(folder / "game.log");
    const std::optional<PlayerState> state = Restarted(folder);
    ASSERT_TRUE(state) << "no start after the kill at write " << when << ": " << ReadText(folder / "restart.log");
    EXPECT_TRUE(std::find(states.begin(), states.end(), *state) != states.end())
        << "killed at write " << when << " of " << writes << ", the game came back with " << Describe(*state)
        << ", which is no state between whole actions";
  }
}

}  // namespace
}  // namespace gf
