// Time away cannot be farmed with the device clock: the built game runs again and again on one save folder, each
// run's --clock-start moved from where the last run's trusted clock ended, as a player setting the device's clock
// between two sessions would. Whatever the moves, the game pays no more than the time really spent away, capped,
// and each absence once. The reports, the save folder's log and the balance in save.db (read with the game's own
// save store) tell what was paid.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/date_time.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/core/settings_loader.h"
#include "game/idle/offline_earnings.h"
#include "game/persistence/big_value_save_type.h"
#include "support/game_process.h"
#include "support/prepared_save.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
// Slack on a forward move, so an absence meant as an hour is an hour however long the last run took to end.
constexpr double kSlack = 30;
constexpr const char* kCollect = "1 tap IdlePopupUI.collect\n";

// One session after the first: the device clock moved from where the last run's trusted clock ended, and what
// the player does.
struct Session {
  double deviceMove;
  std::string script;
};

struct Row {
  const char* what;
  std::vector<Session> sessions;
  std::vector<int> paidMinutes;  // every paid absence the log announces, in order
  bool collected;                // the first paid absence is collected once
  int endSessions = 1;           // games the last run started (a restart adds one)
};

const Row kRows[] = {
    {"device clock forward an hour", {{kHour + kSlack, kCollect}}, {60}, true},
    {"device clock back an hour", {{-kHour, ""}}, {}, false},
    {"back 30 days, then forward to the true time",
     {{-30 * kDay, ""}, {kHour + kSlack, kCollect}, {kSlack, ""}},
     {60},
     true},
    {"device clock forward 10 years", {{3652.5 * kDay, kCollect}}, {120}, true},
    {"focus and resume both arrive on one return",
     {{kSlack, "1 focus-lost\n1 pause\n1 clock +3600\n1.1 focus-gained\n1.1 resume\n1.5 tap IdlePopupUI.collect\n"}},
     {60},
     true},
    {"collected, then restarted at once",
     {{kHour + kSlack, "1 tap IdlePopupUI.collect\n1.1 restart\n"}},
     {60},
     true,
     2},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.what; }

class TimeAwayClock : public ::testing::TestWithParam<Row> {
 protected:
  // Runs the game from the device time start with the script; the report, or null when it did not end well.
  nlohmann::json Run(DateTime start, const std::string& script) {
    const std::filesystem::path report = work_ / "report.json";
    const std::filesystem::path scriptFile = work_ / "script.txt";
    std::ofstream(scriptFile, std::ios::binary) << script;
    const int code =
        test::RunGame({"--headless", "--seconds", "4", "--seed", "4", "--save-dir", folder_.string(), "--report",
                       report.string(), "--clock-start", start.ToIso8601Utc(), "--script", scriptFile.string()},
                      work_ / "game.log");
    if (code != 0) return nullptr;
    std::ifstream file(report);
    return nlohmann::json::parse(file, nullptr, false);
  }
  static DateTime ClockNow(const nlohmann::json& report) {
    return DateTime::ParseIso8601Utc(report.at("clockNow").get<std::string>()).value_or(DateTime{});
  }
  std::optional<BigValue> SavedBalance() const {
    return SaveStore(folder_).Load<BigValueSaveType>(GameController::SAVEKEY_SCORE);
  }
  static BigValue ReportedBalance(const nlohmann::json& report) {
    const nlohmann::json& score = report.at("score");
    return BigValue::FromFields(score.at("coreValue"), score.at("coreExponent"));
  }
  // The minutes of every paid absence the save folder's log announces.
  std::vector<int> PaidMinutes() const {
    std::vector<int> minutes;
    std::istringstream log(test::ReadFile(folder_ / "gloopfall.log"));
    const std::string prefix = "OFFLINE EARNINGS: Valid earnings for (";
    for (std::string line; std::getline(log, line);)
      if (const size_t at = line.find(prefix); at != std::string::npos)
        minutes.push_back(std::stoi(line.substr(at + prefix.size())));
    return minutes;
  }

  test::TempFolder work_;
  std::filesystem::path folder_ = work_ / "saves";
};

double AsDouble(const BigValue& value) { return value.coreValue * std::pow(10.0, value.coreExponent); }

TEST_P(TimeAwayClock, PaysNoMoreThanTheTimeReallyAwayCappedAndEachAbsenceOnce) {
  const Row& row = GetParam();
  // No shapes: no strike earns, so the balance moves only by the time away.
  test::PrepareSave(folder_, 5, {});
  nlohmann::json report = Run(*DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z"), "");
  ASSERT_NE(report, nullptr) << test::ReadFile(work_ / "game.log");
  ASSERT_TRUE(PaidMinutes().empty()) << "a first visit pays nothing";
  // As reported: a save without a balance starts from the initial score, which is written only on a change.
  const BigValue before = ReportedBalance(report);
  const double threshold = report.at("threshold").get<double>();

  for (const Session& session : row.sessions) {
    const DateTime lastEnd = ClockNow(report);
    report = Run(lastEnd.AddSeconds(session.deviceMove), session.script);
    ASSERT_NE(report, nullptr) << test::ReadFile(work_ / "game.log");
    EXPECT_GE(ClockNow(report), lastEnd) << "the trusted clock never goes back";
    const std::optional<DateTime> leaving =
        SaveStore(folder_).LoadDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START);
    ASSERT_TRUE(leaving);
    EXPECT_GE(*leaving, lastEnd) << "the stored leaving time never goes back";
    for (const nlohmann::json& command : report.at("script"))
      EXPECT_EQ(command.at("result").get<std::string>().rfind("failed", 0), std::string::npos) << command;
  }
  EXPECT_EQ(PaidMinutes(), row.paidMinutes);
  EXPECT_EQ(report.at("sessions"), row.endSessions);
  EXPECT_TRUE(report.at("idlePopup").is_null()) << "nothing left on offer: " << report.at("idlePopup");
  // Built-in tuning: half the wave's threshold a minute, scaled by B^3 - B^2 + 1 of the 120-minute cap.
  double expected = 0;
  if (row.collected) {
    const double b = row.paidMinutes.front() / 120.0;
    expected = row.paidMinutes.front() * threshold * 0.5 * (b * b * b - b * b + 1);
  }
  const BigValue after = ReportedBalance(report);
  if (row.collected) {
    EXPECT_EQ(SavedBalance(), after) << "the credit is saved";
  }
  const double credited = AsDouble(after) - AsDouble(before);
  EXPECT_NEAR(credited, expected, 1e-6 * (expected + 1)) << "never negative, never twice";
}

INSTANTIATE_TEST_SUITE_P(Table, TimeAwayClock, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace gf
