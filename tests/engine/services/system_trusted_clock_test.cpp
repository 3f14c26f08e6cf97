/*
 * Runs a clock that must not follow changes to the device's wall clock while it runs, and must not
 * fall behind its own history between runs. The fake device supplies a wall time and a separate
 * monotonic counter, and the temporary folder carries the last time handed out from one run to the
 * next. A test ends a run by destroying the clock, changes the device or the file, then starts
 * another on the same folder. Log captures tell a deliberate fallback from a silent one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/services/device_time_source.h"
#include "engine/services/last_time_file.h"
#include "engine/services/system_trusted_clock.h"
#include "print_date_time.h"
#include "temp_folder.h"

namespace gf {
namespace {

const DateTime kMorning = *DateTime::ParseIso8601Utc("2026-03-01T08:00:00Z");

// A device whose wall clock the test sets like a player would, and whose monotonic counter only the test advances.
class FakeDevice final : public DeviceTimeSource {
 public:
  DateTime wall = kMorning;
  // Ticks are 100 ns, so this is 500 seconds: a start unrelated to the wall time, which only
  // differences between readings can make sense of.
  int64_t monotonic = 5'000'000'000;

  DateTime WallClockUtc() override { return wall; }
  int64_t MonotonicTicks() override { return monotonic; }
  // Moves both clocks together, as real time does. Assigning wall alone is what stands for someone
  // changing the device clock.
  void Wait(double seconds) {
    monotonic += static_cast<int64_t>(seconds * DateTime::kTicksPerSecond);
    wall = wall.AddSeconds(seconds);
  }
};

class SystemTrustedClockTest : public testing::Test {
 protected:
  // Every run shares the fixture's folder and device, so a later run sees what an earlier one
  // saved.
  std::unique_ptr<SystemTrustedClock> StartRun() { return std::make_unique<SystemTrustedClock>(folder.Path(), device); }

  TempFolder folder;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

TEST_F(SystemTrustedClockTest, MovingTheDeviceClockWhileRunningMovesNothing) {
  auto clock = StartRun();
  EXPECT_EQ(clock->Now(), kMorning);
  EXPECT_EQ(clock->Now().kind, DateTimeKind::Utc);

  // The wall clock now lies a day back, but the counter gains 90 seconds in the wait, so the
  // expected time is 08:01:30. The jump 30 days ahead further down leaves the counter alone and
  // must change nothing.
  device->wall = kMorning.AddSeconds(-86'400);
  device->Wait(90);
  EXPECT_EQ(clock->Now(), kMorning.AddSeconds(90));
  device->wall = kMorning.AddSeconds(30 * 86'400);
  EXPECT_EQ(clock->Now(), kMorning.AddSeconds(90));
}

TEST_F(SystemTrustedClockTest, DeviceClockSetBackBetweenRunsIsLoggedAndTheClockHolds) {
  StartRun().reset();                         // a first run that ends at once, handing out 08:00
  device->wall = kMorning.AddSeconds(-3600);  // the player sets the clock an hour back

  log::Capture capture;
  auto clock = StartRun();
  EXPECT_EQ(clock->Now(), kMorning) << "holds at the last time handed out";
  EXPECT_TRUE(capture.Contains("earlier than the last time handed out"));
  device->Wait(60);
  EXPECT_EQ(clock->Now(), kMorning.AddSeconds(60)) << "and runs on from there";
  // Ends the second run before the third opens the same folder. The latest time handed out is
  // 08:01, so the 10:00 set below lies ahead of it and needs no holding.
  clock.reset();

  // A third run with the device clock back on time is believed again.
  device->wall = kMorning.AddSeconds(7200);
  EXPECT_EQ(StartRun()->Now(), kMorning.AddSeconds(7200));
}

TEST_F(SystemTrustedClockTest, DeviceClockMovedForwardBetweenRunsIsBelieved) {
  StartRun().reset();
  // A jump ahead looks just like three days with the game closed, so it is accepted without a log
  // entry.
  device->wall = kMorning.AddSeconds(3 * 86'400);
  log::Capture capture;
  EXPECT_EQ(StartRun()->Now(), kMorning.AddSeconds(3 * 86'400));
  EXPECT_FALSE(capture.Contains("earlier than"));
}

TEST_F(SystemTrustedClockTest, TheLastTimeIsSavedWhileRunningSoACrashForgetsLittle) {
  auto clock = StartRun();
  const LastTimeFile file = LastTimeFile::InFolder(folder.Path());
  device->Wait(SystemTrustedClock::kSaveIntervalSeconds - 1);
  // The result is dropped on purpose: periodic saving happens inside Now(), so time passing alone
  // writes nothing. One second short of the interval, the file still holds the 08:00 saved at the
  // start of the run.
  clock->Now();
  EXPECT_EQ(file.Load(), kMorning) << "not yet due";
  device->Wait(1);
  clock->Now();
  EXPECT_EQ(file.Load(), kMorning.AddSeconds(SystemTrustedClock::kSaveIntervalSeconds));
  device->Wait(3);
  // An explicit save ignores the interval: only 3 seconds have passed since the last one, and the
  // file must still move on.
  clock->SaveLastTime();
  EXPECT_EQ(file.Load(), kMorning.AddSeconds(SystemTrustedClock::kSaveIntervalSeconds + 3));
}

TEST_F(SystemTrustedClockTest, TestingOffsetShiftsNowButNotWhatIsRemembered) {
  auto clock = StartRun();
  clock->SetTestingOffsetSeconds(86'400);
  EXPECT_EQ(clock->Now(), kMorning.AddSeconds(86'400));
  clock->SetTestingOffsetSeconds(-9000);
  EXPECT_EQ(clock->TestingOffsetSeconds(), -9000);
  EXPECT_EQ(clock->Now(), kMorning.AddSeconds(-9000));
  clock->SetTestingOffsetSeconds(86'400);
  clock->Now();
  clock.reset();

  // Had the offset been remembered, this run would hold a day ahead of the device.
  device->Wait(60);
  EXPECT_EQ(StartRun()->Now(), kMorning.AddSeconds(60));
}

TEST_F(SystemTrustedClockTest, MissingOrUnreadableHistoryMeansNone) {
  const auto file = folder / LastTimeFile::kFileName;
  {
    log::Capture capture;
    EXPECT_EQ(StartRun()->Now(), kMorning);
    EXPECT_TRUE(capture.Contains("no last-time file"));
  }
  // An hour ahead of the device, so a parser that accepted the leading digits of the "junk" case
  // would make the clock start at 09:00 instead of 08:00.
  const std::string laterTicks = std::to_string(kMorning.AddSeconds(3600).ticks);
  // Besides plain text, the list holds a negative number, numbers too large for 64 bits, one that
  // fits in 64 bits but is still refused, and digits cut by an embedded zero byte, which a C
  // string parser would take for a complete number.
  for (const std::string& garbage : {std::string(), std::string("not a time"), std::string("-5"), laterTicks + "junk",
                                     std::string("99999999999999999999"), std::string(100, '7'),
                                     std::string("4000000000000000000"), laterTicks.substr(0, 5) + '\0' + laterTicks}) {
    // Written anew each time round, because a run saves its own time over the file.
    WriteFile(file, garbage);
    log::Capture capture;
    EXPECT_EQ(StartRun()->Now(), kMorning) << "garbage: " << garbage;
    EXPECT_TRUE(capture.Contains("is unreadable")) << "garbage: " << garbage;
  }
  // The control: the same later time written properly is honoured (with the line end the clock writes).
  WriteFile(file, laterTicks + "\n");
  EXPECT_EQ(StartRun()->Now(), kMorning.AddSeconds(3600));
}

TEST_F(SystemTrustedClockTest, AFailedSaveIsLoggedOnceAndTheClockKeepsRunning) {
  std::filesystem::create_directory(folder / "gone");
  SystemTrustedClock clock(folder / "gone", device);
  // Removing the folder after the clock has started makes the later saves fail, not the start.
  std::filesystem::remove_all(folder / "gone");

  log::Capture capture;
  device->Wait(SystemTrustedClock::kSaveIntervalSeconds);
  EXPECT_EQ(clock.Now(), kMorning.AddSeconds(SystemTrustedClock::kSaveIntervalSeconds));
  // A second full interval makes another save due, so the count of one below shows that repeated
  // failures stay quiet.
  device->Wait(SystemTrustedClock::kSaveIntervalSeconds);
  clock.Now();
  EXPECT_EQ(capture.Count("cannot save the last time"), 1u);
}

TEST(SystemDeviceTime, WallClockIsNearTheSystemClockAndTheCounterNeverFalls) {
  SystemDeviceTime device;
  const auto unixSeconds = static_cast<double>(std::time(nullptr));
  // time() drops the fraction of a second, and the two clocks are read one after the other, so an
  // exact match cannot be expected.
  EXPECT_NEAR(device.WallClockUtc().ToUnixSeconds(), unixSeconds, 2);
  const int64_t first = device.MonotonicTicks();
  // Equality is allowed, since two quick readings may fall on the same tick.
  EXPECT_GE(device.MonotonicTicks(), first);
}

}  // namespace
}  // namespace gf
