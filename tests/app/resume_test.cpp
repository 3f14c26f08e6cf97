// A game killed in the middle of a wave resumes that wave: the built game runs as a child process on a save
// folder, is killed with SIGKILL once a wave it began itself is under way, and is started again on the same
// folder. What the killed game left behind is read from its save.db with the game's own save store.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/wave_settings_save_type.h"
#include "support/game_process.h"
#include "support/level_up_script.h"
#include "support/pinned_tuning.h"
#include "support/prepared_save.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// Waves up to 5 have hand-set thresholds; from wave 6 the game computes one from the board when the wave begins
// and saves it, which is what a resumed wave must keep.
constexpr int kPreparedWave = 5;
constexpr int kFirstComputedWave = 6;
// A game killed between a wave's finish and the next wave's saves has no wave under way; it is run and killed
// again, this many times at most.
constexpr int kKillAttempts = 5;
constexpr auto kPatience = std::chrono::seconds(120);  // for the game to reach a wave, even under the sanitizers

// What the save says about the wave under way.
struct SavedWave {
  int32_t wave = 0;
  WaveSettings settings;
  int64_t threshold = 0;
};

std::optional<SavedWave> ReadSavedWave(const SaveStore& save) {
  const auto wave = save.LoadInt(BallWaveSpawner::SAVEKEY_WAVE);
  const auto settings = save.Load<WaveSettingsSaveType>(BallWaveSpawner::SAVEKEY_WAVE_SETTINGS);
  const auto threshold = save.LoadLong(BallWaveSpawner::SAVEKEY_WAVE_SCORE_THRESHOLD);
  if (!wave || !settings || !threshold) return std::nullopt;
  return SavedWave{*wave, *settings, *threshold};
}

std::optional<BigValue> SavedBalance(const SaveStore& save) {
  return save.Load<BigValueSaveType>(GameController::SAVEKEY_SCORE);
}

// The last lines of the game's log other than its stream of agitator notes, for a failure's message.
std::string LogTail(const std::filesystem::path& log) {
  constexpr std::size_t kLines = 12;
  std::ifstream file(log);
  std::vector<std::string> tail;
  for (std::string line; std::getline(file, line);) {
    if (line.find("[AGITATOR]") != std::string::npos) continue;
    if (tail.size() == kLines) tail.erase(tail.begin());
    tail.push_back(line);
  }
  std::string text;
  for (const std::string& line : tail) text += "\n  " + line;
  return text;
}

// The first lines the test's own store logged, for a failure's message.
std::string FirstLines(const log::Capture& capture) {
  constexpr std::size_t kLines = 5;
  const std::vector<log::CapturedLine> lines = capture.Lines();
  if (lines.empty()) return {};
  std::string text = "\nthe test's reads of the save logged " + std::to_string(lines.size()) + " line(s):";
  for (std::size_t i = 0; i < std::min(lines.size(), kLines); ++i) text += "\n  " + lines[i].text;
  return text;
}

std::string Describe(const std::optional<SavedWave>& wave, const std::optional<BigValue>& balance) {
  std::string text = wave ? "wave " + std::to_string(wave->wave) + " with threshold " + std::to_string(wave->threshold)
                          : std::string("no wave under way");
  return text + ", balance " + (balance ? balance->ValueString() : std::string("unsaved"));
}

// Runs the game on the folder until a wave it began itself (a computed, saved threshold) is under way and one
// of its balls has struck a shape (the balance was saved anew), then kills it.
::testing::AssertionResult KillInTheMiddleOfAWave(const std::filesystem::path& folder, const std::filesystem::path& log,
                                                  int seed) {
  const log::Capture readFailures;  // what the stores below log when a read fails: the test's log is silent
  // The player closes each level-up screen, so the waves go on.
  const std::filesystem::path script = test::WriteContinueScript(log.parent_path() / "continue.txt", 0.5, 3600);
  test::GameProcess game(
      {"--headless", "--seed", std::to_string(seed), "--clock-start", "2026-03-01T12:00:00Z", "--save-dir",
       folder.string(), "--script", script.string(), "--settings", test::WritePinnedPacing(log.parent_path()).string()},
      log);
  if (!game.Started()) return ::testing::AssertionFailure() << "the game could not be started";
  std::optional<SavedWave> begun;
  std::optional<BigValue> balanceAtStart;
  std::string lastSeen = "nothing";
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline && !game.HasEnded()) {
    // Opened afresh each time: a store reads its file once, when it opens.
    const SaveStore save(folder);
    const std::optional<SavedWave> now = ReadSavedWave(save);
    const std::optional<BigValue> balance = SavedBalance(save);
    lastSeen = Describe(now, balance);
    if (!now || now->wave < kFirstComputedWave) {
      begun.reset();
    } else if (!begun || begun->wave != now->wave) {
      begun = now;
      balanceAtStart = balance;
    } else if (balance != balanceAtStart) {
      if (game.Kill()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "SIGKILL did not end the game";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionFailure() << "the game never reached a wave of its own under way"
                                       << (game.HasEnded() ? " (it ended)" : "") << "; the save last held " << lastSeen
                                       << "; its log ends:" << LogTail(log) << FirstLines(readFailures);
}

nlohmann::json ReadReport(const std::filesystem::path& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

TEST(Resume, AGameKilledInTheMiddleOfAWaveResumesThatWaveWithItsSettingsAndThreshold) {
  test::TempFolder work;
  const std::filesystem::path folder = work / "saves";
  test::PrepareSave(folder, kPreparedWave);

  std::optional<SavedWave> killed;
  for (int attempt = 0; attempt < kKillAttempts && !killed; ++attempt) {
    ASSERT_TRUE(KillInTheMiddleOfAWave(folder, work / "killed.log", 20 + attempt)) << "attempt " << attempt + 1;
    killed = ReadSavedWave(SaveStore(folder));
  }
  ASSERT_TRUE(killed) << "every kill fell between a wave's finish and the next one's start";

  // Meanwhile the board changed: a shape paying far more than the whole wave's threshold stands on an empty
  // cell. A threshold worked out afresh would be well above the saved one; the resumed wave keeps the saved one.
  std::vector<ShapeSaveObject> board = *SaveStore(folder).LoadArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES);
  board.push_back({{4, 2}, 11});
  SaveStore(folder).SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board);

  // A third of a second: the game has started and resumed the wave, and its first ball is not due yet.
  const std::filesystem::path reportFile = work / "resumed.json";
  ASSERT_EQ(test::RunGame({"--headless", "--frames", "20", "--seed", "3", "--save-dir", folder.string(), "--report",
                           reportFile.string(), "--settings", test::WritePinnedPacing(work.Path()).string()},
                          work / "resumed.log"),
            0);
  const nlohmann::json report = ReadReport(reportFile);
  ASSERT_TRUE(report.is_object()) << "no report";
  EXPECT_EQ(report.at("board").size(), board.size()) << report.at("board").dump();
  EXPECT_EQ(report.at("wave"), killed->wave);
  EXPECT_EQ(report.at("threshold"), killed->threshold);
  const nlohmann::json& settings = report.at("waveSettings");
  EXPECT_EQ(settings.at("SpawnHealth").get<int32_t>(), killed->settings.SpawnHealth);
  EXPECT_EQ(settings.at("SpawnScale").get<float>(), killed->settings.SpawnScale);
  EXPECT_EQ(settings.at("StartDelay").get<float>(), killed->settings.StartDelay);
  EXPECT_EQ(settings.at("SpawnDelay").get<float>(), killed->settings.SpawnDelay);
  EXPECT_EQ(settings.at("EndDelay").get<float>(), killed->settings.EndDelay);
  EXPECT_EQ(settings.at("EmitterAngle").get<float>(), killed->settings.EmitterAngle);

  const std::optional<SavedWave> after = ReadSavedWave(SaveStore(folder));
  ASSERT_TRUE(after) << "the resumed wave's threshold is still saved until the wave finishes";
  EXPECT_EQ(after->wave, killed->wave);
  EXPECT_EQ(after->settings, killed->settings);
  EXPECT_EQ(after->threshold, killed->threshold);
}

}  // namespace
}  // namespace gf
