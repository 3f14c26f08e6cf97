/*
 * Starts game sessions on temporary save folders and checks what they connect: analytics events to
 * a file and a recorder, the string table, and the trusted clock to the time kept on disk. Each
 * test constructs a session from a SessionSetup and calls Setup() before it uses a service. The
 * two clock tests share a helper for a window's kind of session. They send the scene its focus,
 * pause or quit messages by hand, then read the remembered time back from the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "engine/services/analytics_file.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/device_time_source.h"
#include "engine/services/last_time_file.h"
#include "engine/services/localization.h"
#include "engine/services/trusted_clock.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using test::ReadFile;

TEST(GameSession, EveryEventReachesTheSaveFoldersFileAndTheRunsRecorder) {
  test::TempFolder saves;
  // The setup passes its address on, so it is declared before the session and outlives it.
  AnalyticsRecorder recorder;
  SessionSetup setup;
  setup.saveFolder = saves.Path();
  setup.recorder = &recorder;
  GameSession session(CommandLineOptions{}, setup);
  ASSERT_EQ(session.Setup(), std::nullopt);

  session.GetAnalytics().SendDesignEvent("RunsPlayed:0");
  session.GetAnalytics().SendResourceEvent({ResourceFlow::Sink, "Gems", 25, "Theme", "Mint"});
  EXPECT_EQ(recorder.DesignEventIds(), (std::vector<std::string>{"RunsPlayed:0"}));
  // DesignEventIds() leaves the resource event out, while Events() counts both.
  EXPECT_EQ(recorder.Events().size(), 2u);
  const std::string lines = ReadFile(saves / AnalyticsFile::kFileName);
  EXPECT_NE(lines.find(R"("eventId":"RunsPlayed:0")"), std::string::npos) << lines;
  EXPECT_NE(lines.find(R"("itemId":"Mint")"), std::string::npos) << lines;
  // One line for each event, already in the file while the session is still alive.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

TEST(GameSession, TheStringsComeFromTheBuiltInEnglishFile) {
  test::TempFolder saves;
  SessionSetup setup;
  setup.saveFolder = saves.Path();
  GameSession session(CommandLineOptions{}, setup);
  ASSERT_EQ(session.Setup(), std::nullopt);
  const Localization* strings = session.Services().localization;
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->Language(), "en");
}

// A window's session on the device clock, without opening the window.
struct WindowSession {
  // Declared before session, so it is destroyed after it and the folder outlasts the session that
  // saves in it.
  test::TempFolder saves;
  std::unique_ptr<GameSession> session;

  explicit WindowSession(double clockOffset = 0) {
    CommandLineOptions options;
    options.clockOffsetSeconds = clockOffset;
    SessionSetup setup;
    setup.kind = SessionSetup::Kind::Window;
    setup.saveFolder = saves.Path();
    setup.scriptedAds = false;
    session = std::make_unique<GameSession>(options, setup);
  }
  std::filesystem::path LastTimePath() const { return saves / LastTimeFile::kFileName; }
};

TEST(GameSession, AWindowsClockRemembersItsTimeWhenTheGameIsPausedOrQuits) {
  WindowSession window;
  ASSERT_EQ(window.session->Setup(), std::nullopt);
  Scene& scene = window.session->GetScene();
  scene.Tick();
  for (const bool quit : {false, true}) {
    // The second round would otherwise find the file the first one wrote and prove nothing.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(window.LastTimePath());
    scene.SendApplicationFocus(false);
    EXPECT_FALSE(std::filesystem::exists(window.LastTimePath())) << "losing focus alone writes nothing";
    if (quit)
      scene.SendApplicationQuit();
    else
      scene.SendApplicationPause(true);
    const auto remembered = LastTimeFile::InFolder(window.saves.Path()).Load();
    ASSERT_TRUE(remembered.has_value()) << (quit ? "quit" : "pause");
    // The device's time runs on between the write and this reading, hence a second of slack.
    EXPECT_LE(std::fabs(window.session->Clock().Now().SecondsSince(*remembered)), 1.0);
  }
  EXPECT_EQ(window.session->ScriptedAds(), nullptr) << "a window plays the local network's ads";
}

TEST(GameSession, AWindowsClockOffsetMovesItsDeviceAndMovingTheClockShiftsOnlyWhatItShows) {
  WindowSession window(-30);
  ASSERT_EQ(window.session->Setup(), std::nullopt);
  TrustedClock& clock = window.session->Clock();
  EXPECT_EQ(clock.TestingOffsetSeconds(), 0) << "--clock-offset sets the device's time, not the trusted clock's";
  EXPECT_NEAR(clock.Now().SecondsSince(SystemDeviceTime().WallClockUtc()), -30, 1.0);
  const DateTime before = clock.Now();
  window.session->MoveClock(3600);
  EXPECT_NEAR(clock.Now().SecondsSince(before), 3600, 1.0);
  window.session->GetScene().SendApplicationPause(true);
  const auto remembered = LastTimeFile::InFolder(window.saves.Path()).Load();
  ASSERT_TRUE(remembered.has_value());
  // Now() includes the 3600 s shift and the file does not, so the gap is about 3600; had the
  // shifted time been saved, it would be near 0.
  EXPECT_NEAR(clock.Now().SecondsSince(*remembered), 3600, 1.0) << "the device's own time is what is kept";
}

}  // namespace
}  // namespace gf
