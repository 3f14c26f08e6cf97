/*
 * Runs the program through its command line with the real window hooked in, and judges it by its
 * exit code, its output streams and the files it leaves. Two tests play a few counted frames, one
 * of them with a script; the other two give input that must be turned down with code 1 and a
 * message before a window opens. All of it is compiled only where the build has a window.
 */
#ifdef GLOOPFALL_HAS_WINDOW

#include "app/window_front_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

namespace gf {
namespace {

TEST(WindowFrontEnd, RunsTheCountedTicksThenSavesTheScreenshotAndTheReport) {
  // No display or sound card on a test machine; a developer may still pick other drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The last argument, 0, leaves a variable that is already set alone, so a driver chosen outside
  // the test wins.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string report = testing::TempDir() + "gloopfall_window_report.json";
  const std::string screenshot = testing::TempDir() + "gloopfall_window_shot.png";
  // A report or screenshot left by an earlier run would otherwise pass for this run's.
  std::filesystem::remove(report);
  std::filesystem::remove(screenshot);

  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out;
  std::ostringstream err;
  const std::string saves = testing::TempDir() + "gloopfall_window_saves";
  // A failed assertion skips the clean-up at the end, so old saves may still be here.
  std::filesystem::remove_all(saves);
  const int code = RunCommandLine({"--frames", "3", "--report", report, "--screenshot", screenshot, "--clock-start",
                                   "2026-03-01T12:00:00Z", "--save-dir", saves},
                                  out, err, frontEnd);
  ASSERT_EQ(code, 0) << err.str();
  EXPECT_EQ(out.str(), "");
  std::ifstream file(report);
  const nlohmann::json parsed = nlohmann::json::parse(file);
  EXPECT_EQ(parsed.at("frames"), 3) << "one tick per frame when the count is given";
  EXPECT_EQ(parsed.at("clockStart"), "2026-03-01T12:00:00Z");
  EXPECT_GT(std::filesystem::file_size(screenshot), 0u);
  EXPECT_EQ(parsed.at("saveDir"), saves);
  EXPECT_TRUE(std::filesystem::exists(saves + "/save.db"));
  std::filesystem::remove_all(saves);
}

TEST(WindowFrontEnd, PlaysTheScriptAtItsTicks) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string script = testing::TempDir() + "gloopfall_window_script.txt";
  // At 60 ticks a second 0.05 s is tick 3, and the command at 1 s would be tick 60, past the five
  // frames, so three of the four are logged.
  std::ofstream(script) << "0 ad fail\n0.05 back\n0.05 clock +60\n1 back  # past the last frame\n";
  const std::string saves = testing::TempDir() + "gloopfall_window_script_saves";
  std::filesystem::remove_all(saves);
  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out;
  std::ostringstream err;
  // A report path of "-" sends the report to out, which must then hold the JSON and nothing else
  // for the parse below to succeed.
  const int code = RunCommandLine({"--frames", "5", "--report", "-", "--script", script, "--save-dir", saves,
                                   "--clock-start", "2026-03-01T12:00:00Z"},
                                  out, err, frontEnd);
  ASSERT_EQ(code, 0) << err.str();
  const nlohmann::json report = nlohmann::json::parse(out.str());
  const nlohmann::json& log = report.at("script");
  ASSERT_EQ(log.size(), 3u) << log.dump();
  EXPECT_EQ(log[0].at("result"), "the next rewarded request is answered fail") << "a script's ads are scripted";
  EXPECT_EQ(log[1].at("tick"), 3);
  // Two ticks of 1/60 s make the 0.0333333 s, on top of the 60 s the script added.
  EXPECT_EQ(log[2].at("result"), "the trusted clock reads 2026-03-01T12:01:00.0333333Z")
      << "at the start of the third tick, two ticks on";
  EXPECT_EQ(report.at("end"), "frames");
  std::filesystem::remove_all(saves);
}

TEST(WindowFrontEnd, AScriptThatQuitsIsRefusedBeforeTheWindowOpens) {
  const std::string script = testing::TempDir() + "gloopfall_window_quit.txt";
  std::ofstream(script) << "1 restart\n";
  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out;
  std::ostringstream err;
  // A restart alone is enough for the refusal, though the message names quit too.
  EXPECT_EQ(RunCommandLine({"--frames", "5", "--script", script}, out, err, frontEnd), 1);
  EXPECT_NE(err.str().find("quit and restart run only headless"), std::string::npos) << err.str();
}

TEST(WindowFrontEnd, ABadSettingsFileOpensNoWindow) {
  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out;
  std::ostringstream err;
  const int code =
      RunCommandLine({"--settings", testing::TempDir() + "no_such_window_settings.toml"}, out, err, frontEnd);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.str().find("cannot open the settings file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
