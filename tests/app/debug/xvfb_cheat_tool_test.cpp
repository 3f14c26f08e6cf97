// The cheat menu of a development build at a real keyboard: the game's X11 window on a virtual X server, the menu
// opened by its key, the time scale's field clicked and typed into with xdotool. The game's clock then runs faster
// than the real one, which the report the game writes as the window closes shows. Only in builds with a window.

#ifdef GLOOPFALL_HAS_WINDOW

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "support/game_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace gf {
namespace {

using namespace std::chrono_literals;
using test::WaitFor;
using test::Xdotool;

// The window's 540 x 960 pixels show the 1080 x 1920 canvas at half size; the time scale's field is the fourth
// row's first control.
constexpr std::array kTimeScaleField{222, 268};

TEST(XvfbCheatTool, TheTimeScaleTypedAtTheKeyboardRunsTheGameFaster) {
  for (const char* program : {"Xvfb", "xdotool"})
    if (!test::FindProgram(program)) GTEST_SKIP() << program << " is missing: ./dev installs xvfb and xdotool";
  test::VirtualDisplay display(540, 960);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  ::setenv("DISPLAY", display.Name().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  test::TempFolder folder;
  {
    SaveStore store(folder.Path());
    store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
    store.SaveBool(GameController::SAVEKEY_TUTORIAL, true);
    store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 1);
  }
  const std::filesystem::path log = folder / "game.log";
  const std::filesystem::path report = folder / "report.json";
  test::GameProcess game({"--save-dir", folder.Path().string(), "--report", report.string(), "--seed", "3"}, log);
  ASSERT_TRUE(game.Started());
  std::string window;
  ASSERT_TRUE(WaitFor(
      [&] {
        window = test::RunProgram({"xdotool", "search", "--name", "^Gloopfall$"}).output;
        return !window.empty() || game.HasEnded();
      },
      20s))
      << test::ReadFile(log);
  ASSERT_FALSE(window.empty()) << test::ReadFile(log);
  window = window.substr(0, window.find('\n'));
  const std::filesystem::path gameLog = folder / "gloopfall.log";
  ASSERT_TRUE(WaitFor([&] { return test::ReadFile(gameLog).find("Scene MainGame loaded") != std::string::npos; }, 20s))
      << test::ReadFile(gameLog) << test::ReadFile(log);
  std::this_thread::sleep_for(1s);

  // The pointer rests on the window, so the keys go to it.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "270", "600", "windowfocus", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "grave"}));
  std::this_thread::sleep_for(500ms);
  const std::string x = std::to_string(kTimeScaleField[0]), y = std::to_string(kTimeScaleField[1]);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, x, y, "click", "1"}));
  std::this_thread::sleep_for(300ms);
  // "1.0" cleared, a back-quote typed and taken back (typing, it does not close the menu), then the new scale.
  ASSERT_TRUE(Xdotool({"key", "BackSpace", "BackSpace", "BackSpace", "grave", "BackSpace"}));
  ASSERT_TRUE(Xdotool({"type", "4"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  std::this_thread::sleep_for(3s);

  ASSERT_EQ(game.Terminate(), 0) << test::ReadFile(log);
  const nlohmann::json parsed = nlohmann::json::parse(test::ReadFile(report));
  const double scaled = parsed.at("sceneTime"), real = parsed.at("realtimeSinceStartup");
  // Three seconds at four times the speed put the game's clock nine seconds ahead of the real one.
  EXPECT_GT(scaled - real, 6) << "scene time " << scaled << " s, real time " << real << " s\n"
                              << test::ReadFile(gameLog);
}

}  // namespace
}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
