// The desktop path end to end: the built game opens its real X11 window on a virtual X server, and a real mouse
// (xdotool's, through the X server) buys two shapes with the buy button and drags one onto the other. The report
// the game writes as the window closes shows the merged shape, and a screenshot of the window (ImageMagick's
// import) is kept for a person to look at. Only in builds with a window.

#ifdef GLOOPFALL_HAS_WINDOW

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/persistence/shape_save_type.h"
#include "support/game_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace gf {
namespace {

using namespace std::chrono_literals;
using test::WaitFor;
using test::Xdotool;

// The window opens at 540 x 960 pixels, the field's 9:16 filling it: 60 pixels a world unit, the world's origin
// at the centre. The buy button is the pill at the bottom centre of the 1080 x 1920 canvas, drawn at half size.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr std::array kBuyButton{270, 875};
// Cells (1, 2) and (3, 2), beside the middle one, at world (-1.6, -1.5) and (1.6, -1.5).
constexpr std::array kLeftCell{174, 570};
constexpr std::array kRightCell{366, 570};

// The built-in tuning with a first wave that does not complete while the test runs: its level-up screen would
// cover the board.
std::string LongFirstWaveSettings() {
  std::string text(*EmbeddedFile("settings.toml"));
  const std::string key = "PredefinedWaveThresholds = ";
  const size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, key + "[1000000]");
  return text;
}

// The first wave's three centre cells, the middle one taken by a rank-2 shape: the two shapes bought fill the
// cells either side of it.
void PrepareFirstWave(const std::filesystem::path& folder) {
  SaveStore store(folder);
  store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
  store.SaveBool(GameController::SAVEKEY_TUTORIAL, true);
  store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 1);
  store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, std::vector<ShapeSaveObject>{{{2, 2}, 2}});
}

std::string Pixel(int value) { return std::to_string(value); }

TEST(XvfbWindow, ARealMouseBuysTwoShapesAndMergesThemInTheGamesX11Window) {
  for (const char* program : {"Xvfb", "xdotool", "import"})
    if (!test::FindProgram(program))
      GTEST_SKIP() << program << " is missing: ./dev installs xvfb, xdotool and imagemagick (its PACKAGES)";
  test::VirtualDisplay display(kWidth, kHeight);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  // The game's own window on that display, whatever driver the test run picked (CI asks for offscreen).
  ::setenv("DISPLAY", display.Name().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  test::TempFolder folder;
  PrepareFirstWave(folder.Path());
  const std::filesystem::path log = folder / "game.log";
  const std::filesystem::path report = folder / "report.json";
  const std::filesystem::path settings = folder / "settings.toml";
  std::ofstream(settings) << LongFirstWaveSettings();
  test::GameProcess game({"--save-dir", folder.Path().string(), "--settings", settings.string(), "--report",
                          report.string(), "--seed", "3"},
                         log);
  ASSERT_TRUE(game.Started());
  std::string window;
  ASSERT_TRUE(WaitFor(
      [&] {
        window = test::RunProgram({"xdotool", "search", "--name", "^Gloopfall$"}).output;
        return !window.empty() || game.HasEnded();
      },
      20s))
      << "no window named Gloopfall; the game's log:\n"
      << test::ReadFile(log);
  ASSERT_FALSE(window.empty()) << "the game ended without a window:\n" << test::ReadFile(log);
  window = window.substr(0, window.find('\n'));
  // The splash loads the game under it; the buttons take presses once the game's scene is there.
  // Information lines go to the save folder's log only, not to standard error.
  const std::filesystem::path gameLog = folder / "gloopfall.log";
  ASSERT_TRUE(WaitFor([&] { return test::ReadFile(gameLog).find("Scene MainGame loaded") != std::string::npos; }, 20s))
      << test::ReadFile(gameLog) << test::ReadFile(log);
  std::this_thread::sleep_for(1s);

  for (int purchase = 0; purchase < 2; ++purchase) {
    ASSERT_TRUE(Xdotool({"mousemove", "--window", window, Pixel(kBuyButton[0]), Pixel(kBuyButton[1]), "click", "1"}));
    std::this_thread::sleep_for(700ms);
  }
  // A finger's drag: press on the left shape, move across in steps, release over the right one.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, Pixel(kLeftCell[0]), Pixel(kLeftCell[1]), "mousedown", "1"}));
  for (int step = 1; step <= 8; ++step) {
    std::this_thread::sleep_for(50ms);
    const int x = kLeftCell[0] + (kRightCell[0] - kLeftCell[0]) * step / 8;
    ASSERT_TRUE(Xdotool({"mousemove", "--window", window, Pixel(x), Pixel(kRightCell[1])}));
  }
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  std::this_thread::sleep_for(1500ms);  // the merge's bounce

  const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) / "gloopfall_xvfb_window.png";
  EXPECT_EQ(test::RunProgram({"import", "-window", window, shot.string()}).code, 0);
  EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 0u) << shot;

  ASSERT_EQ(game.Terminate(), 0) << test::ReadFile(log);
  const nlohmann::json parsed = nlohmann::json::parse(test::ReadFile(report));
  EXPECT_EQ(parsed.at("end"), "closed");
  std::vector<std::array<int, 3>> board;
  for (const auto& shape : parsed.at("board")) board.push_back({shape.at("x"), shape.at("y"), shape.at("rank")});
  std::sort(board.begin(), board.end());
  EXPECT_EQ(board, (std::vector<std::array<int, 3>>{{2, 2, 2}, {3, 2, 1}}))
      << "the two rank-0 shapes bought merged into a rank 1 where the drag let go; screenshot " << shot;
}

}  // namespace
}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
