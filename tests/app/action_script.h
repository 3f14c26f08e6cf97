#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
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
#include "support/prepared_save.h"
#include "support/game_process.h"

namespace gf::test {

// A script of whole player actions on a prepared save, for tests that break the game in the middle of them and
// check what a restart shows. The balls never start (their wave's start delay is an hour), so nothing but the
// script changes the board, the balance, the purchase counts or the gems, and every state the script passes
// through is known exactly: it is what the same script cut after its k-th action leaves.
//
// One action an entry (with the taps that open and close the shop around its purchases). MiddleBoard: rank 4 at
// (2,3), (2,2), (2,1); rank 3 at (1,2), (3,2); rank 2 at (1,1), (3,1); from wave 5 the shop replaces the purchase
// button and the sell zone is open. Cell (3,2) stands at world (1.6, -1.5); the sell zone's centre at (2.92, -6.58).
inline const std::vector<std::string> kWholeActions = {
    "1.0 tap ShopButtonUI.button\n1.5 tap ShopItem.0.button",   // a rank-0 shape onto a free cell
    "2.0 tap ShopItem.0.button\n2.5 tap ShopController.close",  // a second, at the grown price
    "3.2 drag 1,1 -> 3,1",                                      // merge: the two rank-2 shapes become a rank 3
    "3.9 drag 1,2 -> 1,1",                                      // move onto the cell the merge emptied
    "4.6 drag 3,2 -> 2,1",                                      // swap a rank 3 with a rank 4
    "5.3 drag-world 1.6,-1.5 -> 2.92,-6.58",                    // sale of the rank 4 now on (3,2)
};

// What a player could lose: the board, the balance, the purchase counts and the gems, as a restarted game shows
// them (the counts, which the report lacks, as the save holds them after that start).
struct PlayerState {
  std::vector<std::string> board;
  std::string balance;
  std::vector<std::string> counts;
  int gems = 0;
  bool operator==(const PlayerState&) const = default;
};

inline std::string Describe(const PlayerState& state) {
  return fmt::format("board [{}], balance {}, counts [{}], gems {}", fmt::join(state.board, " "), state.balance,
                     fmt::join(state.counts, " "), state.gems);
}
inline void PrintTo(const PlayerState& state, std::ostream* out) { *out << Describe(state); }

// A restart's view: its exit code and, when it wrote a report, the player's state.
struct Restart {
  int exitCode = -1;
  std::optional<PlayerState> state;
};

class ActionScript {
 public:
  static constexpr int kPreparedWave = 5;
  static constexpr const char* kRunSeconds = "6.2";  // the whole script and a little more

  // Writes the tuning into `work` and prepares the save that every attempt starts from.
  explicit ActionScript(std::filesystem::path work) : work_(std::move(work)) {
    std::string text(*EmbeddedFile("settings.toml"));
    const std::string key = "StartDelaySeconds = ";
    const size_t at = text.find(key);
    text.replace(at, text.find('\n', at) - at, key + "{ min = 3600.0, max = 3600.0 }");
    WriteFile(work_ / "settings.toml", text);
    PrepareSave(Prepared(), kPreparedWave);
    SaveStore store(Prepared());
    store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, BigValue(1'000'000));
    store.SaveInt(GemCounter::SAVEKEY_GEMS, 7);
  }

  // A folder of its own for one attempt, holding a script of the first `actions` actions; its saves go in
  // Saves(folder), filled by CopyPreparedSave.
  std::filesystem::path Attempt(const std::string& name, size_t actions) const {
    const std::filesystem::path folder = work_ / name;
    std::filesystem::create_directories(Saves(folder));
    std::string script;
    for (size_t i = 0; i < actions; ++i) script += kWholeActions[i] + "\n";
    WriteFile(folder / "script.txt", script);
    WriteFile(folder / "empty.txt", "");
    return folder;
  }
  static std::filesystem::path Saves(const std::filesystem::path& attempt) { return attempt / "saves"; }
  void CopyPreparedSave(const std::filesystem::path& attempt) const {
    for (const auto& file : std::filesystem::directory_iterator(Prepared()))
      std::filesystem::copy(file.path(), Saves(attempt) / file.path().filename());
  }

  // The command line of a run of the attempt's script (or of none), for `seconds` of play.
  std::vector<std::string> RunArgs(const std::filesystem::path& attempt, bool withScript = true,
                                   const char* seconds = kRunSeconds) const {
    return {"--headless",
            "--seconds",
            seconds,
            "--seed",
            "5",
            "--settings",
            (work_ / "settings.toml").string(),
            "--save-dir",
            Saves(attempt).string(),
            "--script",
            (attempt / (withScript ? "script.txt" : "empty.txt")).string(),
            "--clock-start",
            "2026-03-01T12:00:00Z"};
  }

  // Starts the game on what a run left, for a moment, and reads back the player's state.
  Restart Restarted(const std::filesystem::path& attempt) const {
    std::vector<std::string> args = RunArgs(attempt, false, "0.05");
    args.insert(args.end(), {"--report", (attempt / "report.json").string()});
    Restart restart;
    restart.exitCode = RunGame(args, attempt / "restart.log");
    const nlohmann::json report = nlohmann::json::parse(ReadFile(attempt / "report.json"), nullptr, false);
    if (!report.is_object() || !report.at("board").is_array()) return restart;
    PlayerState state;
    for (const auto& shape : report.at("board"))
      state.board.push_back(
          fmt::format("{},{}:{}", shape.at("x").get<int>(), shape.at("y").get<int>(), shape.at("rank").get<int>()));
    std::sort(state.board.begin(), state.board.end());
    state.balance = fmt::format("{}e{}", report.at("score").at("coreValue").get<double>(),
                                report.at("score").at("coreExponent").get<int64_t>());
    state.gems = report.at("gems").get<int>();
    state.counts = SavedCounts(Saves(attempt) / "save.db");
    restart.state = state;
    return restart;
  }

  // The states the whole script passes through, from none of its actions to all, each from an unbroken run of
  // the script cut there and a restart; empty (with a failure recorded) when a run fails.
  std::vector<PlayerState> StatesBetweenActions(const std::vector<std::string>& launcher = {}) const {
    std::vector<PlayerState> states;
    for (size_t actions = 0; actions <= kWholeActions.size(); ++actions) {
      const std::filesystem::path attempt = Attempt(fmt::format("cut{}", actions), actions);
      CopyPreparedSave(attempt);
      GameProcess game(RunArgs(attempt), attempt / "game.log", launcher);
      if (!game.Started() || game.Wait() != 0) {
        ADD_FAILURE() << "the script cut after " << actions << " actions: " << ReadFile(attempt / "game.log");
        return {};
      }
      const Restart restart = Restarted(attempt);
      if (restart.exitCode != 0 || !restart.state) {
        ADD_FAILURE() << "no restart after " << actions << " actions: " << ReadFile(attempt / "restart.log");
        return {};
      }
      // Each action must change what the player has, or it tests nothing.
      if (!states.empty() && *restart.state == states.back()) {
        ADD_FAILURE() << "action " << actions << " changed nothing: " << ReadFile(attempt / "game.log");
        return {};
      }
      states.push_back(*restart.state);
    }
    return states;
  }

 private:
  // The purchase counts in the file. A disk too full for the shared-memory file leaves an empty journal, and
  // the file is then read as immutable, as the game reads it.
  static std::vector<std::string> SavedCounts(const std::filesystem::path& file) {
    const char* query =
        "SELECT key || '=' || hex(value) FROM entries WHERE key LIKE 'SpawnedShapeCount_Rank%' ORDER BY key";
    std::vector<std::string> counts = RawDatabase(file, SQLITE_OPEN_READONLY).Column(query);
    std::error_code error;
    if (counts.empty() || !counts.front().starts_with("error:") ||
        std::filesystem::file_size(file.string() + "-wal", error) > 0)
      return counts;
    return RawDatabase("file:" + file.string() + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
        .Column(query);
  }

  std::filesystem::path Prepared() const { return work_ / "prepared"; }

  std::filesystem::path work_;
};

}  // namespace gf::test
