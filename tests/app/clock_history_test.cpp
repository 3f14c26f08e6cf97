// The built game's trusted clock across runs on one save folder: a run started earlier than the last time handed
// out holds at that time, whichever of its two records (the file, the save store) is left.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/last_time_file.h"
#include "engine/services/system_trusted_clock.h"
#include "engine/store/save_store.h"
#include "game/shop/mass_discount.h"
#include "game/shop/shop_controller.h"
#include "support/prepared_save.h"
#include "support/game_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

class ClockHistory : public ::testing::Test {
 protected:
  // Runs the game for seconds from the device time start; the report, or null when it did not end well.
  nlohmann::json Run(const std::string& start, int seconds = 2) {
    const std::filesystem::path report = work_ / "report.json";
    const std::filesystem::path log = work_ / "game.log";
    const int code = test::RunGame({"--headless", "--seconds", std::to_string(seconds), "--seed", "4", "--save-dir",
                                    folder_.string(), "--report", report.string(), "--clock-start", start},
                                   log);
    std::ifstream file(report);
    std::ostringstream text;
    text << std::ifstream(log).rdbuf();
    log_ = text.str();
    if (code != 0) return nullptr;
    return nlohmann::json::parse(file, nullptr, false);
  }
  DateTime ClockStart(const nlohmann::json& report) const {
    return DateTime::ParseIso8601Utc(report.at("clockStart").get<std::string>()).value_or(DateTime{});
  }

  test::TempFolder work_;
  std::filesystem::path folder_ = work_ / "saves";
  std::string log_;
};

const DateTime kNoon = *DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");

TEST_F(ClockHistory, ARunStartedEarlierHoldsAtTheLastTimeHandedOut) {
  test::PrepareSave(folder_, 3);
  ASSERT_NE(Run("2026-03-01T12:00:00Z", 60), nullptr) << log_;
  const nlohmann::json earlier = Run("2026-02-01T00:00:00Z");
  ASSERT_NE(earlier, nullptr) << log_;
  EXPECT_GE(ClockStart(earlier).SecondsSince(kNoon), 60) << earlier.at("clockStart");
  // An information line: in the save folder's log, not on standard error.
  EXPECT_NE(test::ReadFile(folder_ / "gloopfall.log").find("is earlier than the last time handed out"),
            std::string::npos);
  EXPECT_EQ(log_.find("is earlier than the last time handed out"), std::string::npos);
}

TEST_F(ClockHistory, DeletingEitherRecordAloneChangesNothing) {
  test::PrepareSave(folder_, 3);
  ASSERT_NE(Run("2026-03-01T12:00:00Z", 60), nullptr) << log_;
  std::filesystem::remove(LastTimeFile::InFolder(folder_).Path());
  const nlohmann::json withoutFile = Run("2026-02-01T00:00:00Z");
  ASSERT_NE(withoutFile, nullptr) << log_;
  EXPECT_GE(ClockStart(withoutFile).SecondsSince(kNoon), 60) << "the save store's copy holds the clock";
  {
    SaveStore store(folder_);
    store.DeleteKey(SystemTrustedClock::SAVEKEY_LAST_TIME);
    ASSERT_TRUE(store.Commit());
  }
  const nlohmann::json withoutStoreCopy = Run("2026-02-01T00:00:00Z");
  ASSERT_NE(withoutStoreCopy, nullptr) << log_;
  EXPECT_GE(ClockStart(withoutStoreCopy).SecondsSince(kNoon), 60) << "the file's copy holds the clock";
}

TEST_F(ClockHistory, AnExpiredDiscountIsNotGrantedAgainByAnEarlierStart) {
  test::PrepareSave(folder_, 3);
  {
    SaveStore store(folder_);
    store.SaveDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END, kNoon.AddSeconds(300));
    ASSERT_TRUE(store.Commit());
  }
  // The discount runs out during this run: the clock passes its end.
  ASSERT_NE(Run("2026-03-01T12:00:00Z", 360), nullptr) << log_;
  // Started again at noon, the clock holds past the end: the discount stays over.
  const nlohmann::json again = Run("2026-03-01T12:00:00Z");
  ASSERT_NE(again, nullptr) << log_;
  EXPECT_GT(ClockStart(again), kNoon.AddSeconds(300));
  // A saved end further ahead than the cap is cut back to it at load.
  {
    SaveStore store(folder_);
    store.SaveDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END, kNoon.AddSeconds(100'000));
    ASSERT_TRUE(store.Commit());
  }
  const nlohmann::json capped = Run("2026-03-01T12:00:00Z");
  ASSERT_NE(capped, nullptr) << log_;
  const SaveStore store(folder_);
  const auto end = store.LoadDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END);
  ASSERT_TRUE(end);
  EXPECT_LE(end->SecondsSince(ClockStart(capped)), MassDiscount::kCapSeconds + 1);
}

}  // namespace
}  // namespace gf
