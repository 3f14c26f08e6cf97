// The player's hands end to end: the gloopfall command line, headless, plays an input script on a save past the
// tutorial (buying, merging, selling, the shop) through the same pointer path as a finger, and the report it writes and
// the save file it leaves are read back as a player's tools would read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_spawner.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "game/shop/gem_counter.h"
#include "game/shop/shop_controller.h"
#include "support/level_up_script.h"
#include "support/pinned_tuning.h"
#include "support/report_board.h"
#include "support/temp_folder.h"
#include "support/tutorial_save.h"

namespace gf {
namespace {

using test::Board;
using test::ReadJson;
using test::ReportedBoard;
using test::SavedBoard;

constexpr int kShopUnlockWave = 5;  // MinimumWaveUnlock of the built-in settings

// The pinned pacing with every early wave completed by a single strike of a rank-0 shape, so the script reaches
// the shop within half a minute instead of waiting on the balls' luck.
std::string QuickWaveSettings() {
  std::string text = test::PinnedPacingText();
  const std::string key = "PredefinedWaveThresholds = ";
  const size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  const size_t end = text.find('\n', at);
  text.replace(at, end - at, key + "[4, 4, 4, 4, 4, 4, 4, 4, 4, 4]");
  return text;
}

// Each action falls between two level-up screens (the waves complete at their first strike, and every screen
// is closed within half a second of finishing its opening; the waves go on 0.2 s later). Cell (1, 2) is at world (-1.6,
// -1.5), cell (3, 2) at (1.6, -1.5); the sell zone's centre stands over (2.92, -6.58).
constexpr const char* kScript = R"(# three rank-0 shapes; the first two merge into a rank-1 on the middle cell
0.5 tap ShapePurchaseUI.button
1 tap ShapePurchaseUI.button
1.5 tap ShapePurchaseUI.button
4.5 drag 1,2 -> 2,2
# from wave 3 on the sell zone takes the rank-0 shape that is left
13.5 drag-world 1.6,-1.5 -> 2.92,-6.58
# the shop opens at wave 5: one more rank-0 shape from it, onto the first free cell
17.5 tap ShopButtonUI.button
18 tap ShopItem.0.button
18.5 tap ShopController.close
)";

void Write(const std::filesystem::path& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

TEST(HandsScript, AFreshGameBuysMergesSellsAndReachesTheShopAsTheReportAndTheSaveAgree) {
  test::TempFolder folder;
  const std::filesystem::path saves = folder.Path() / "saves";
  const std::filesystem::path settings = folder.Path() / "settings.toml";
  const std::filesystem::path script = folder.Path() / "hands.txt";
  const std::filesystem::path report = folder.Path() / "report.json";
  Write(settings, QuickWaveSettings());
  // The hands, not the tutorial, are what this run is about: the newcomer's first minute is behind it.
  test::SavePastTutorial(saves);
  // The player also closes every level-up screen, so the waves go on to the shop's.
  Write(script, std::string(kScript) + test::ContinueTaps(3, 29.5));

  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCommandLine(
      {"--headless", "--seconds", "30", "--seed", "7", "--clock-start", "2026-03-01T12:00:00Z", "--settings",
       settings.string(), "--save-dir", saves.string(), "--script", script.string(), "--report", report.string()},
      out, err);
  ASSERT_EQ(code, 0) << err.str();
  const nlohmann::json run = ReadJson(report);

  int played = 0;
  int closed = 0;
  for (const auto& command : run.at("script")) {
    const std::string text = command.at("command");
    const std::string result = command.at("result");
    if (text.find("LevelUpUI.continue") != std::string::npos) {
      // Between two completed waves the screen is closed and the tap finds nothing: that is the point of it.
      closed += result == "tapped";
      continue;
    }
    ++played;
    EXPECT_EQ(result.rfind("failed", 0), std::string::npos) << text << ": " << result;
  }
  ASSERT_EQ(played, 8);
  EXPECT_GE(closed, kShopUnlockWave - 1) << "one level-up screen closed for each wave completed before the shop's";

  // Bought at (2, 2), (1, 2) and (3, 2); (1, 2) merged onto (2, 2); (3, 2) sold; the shop's shape on (1, 2).
  const Board expected{{1, 2, 0}, {2, 2, 1}};
  EXPECT_EQ(ReportedBoard(run), expected);
  const SaveStore store(saves);
  EXPECT_EQ(SavedBoard(store), expected);
  EXPECT_EQ(store.LoadInt(ShapeSpawner::SAVEKEY_SPAWNED_SHAPE_COUNT), 4)
      << "three through the buy button and one in the shop, under the key they share";
  EXPECT_EQ(store.LoadInt(ShapeController::SAVEKEY_HIGHEST_RANK), 1);
  EXPECT_EQ(test::CountOf(run.at("analytics"), "ShapeLevel:1"), 1);
  EXPECT_EQ(store.LoadBool(ShopController::SAVEKEY_SHOP_OPENED), true);

  const int wave = run.at("wave");
  EXPECT_GE(wave, kShopUnlockWave);
  EXPECT_EQ(store.LoadInt(BallWaveSpawner::SAVEKEY_WAVE), wave);
  EXPECT_EQ(test::CountOf(run.at("analytics"), "WaveNumberV2:" + std::to_string(kShopUnlockWave)), 1);

  const std::optional<BigValue> score = store.Load<BigValueSaveType>(GameController::SAVEKEY_SCORE);
  ASSERT_TRUE(score);
  EXPECT_EQ(run.at("score").at("coreValue"), score->coreValue);
  EXPECT_EQ(run.at("score").at("coreExponent"), score->coreExponent);
  EXPECT_EQ(run.at("score").at("text"), score->ValueString());

  EXPECT_EQ(run.at("gems"), 45) << "initialGems of a fresh game";
  EXPECT_EQ(store.LoadInt(GemCounter::SAVEKEY_GEMS), 45);
}

}  // namespace
}  // namespace gf
