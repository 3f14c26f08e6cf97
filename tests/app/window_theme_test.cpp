#ifdef GLOOPFALL_HAS_WINDOW

// A theme bought with gems in the window: the turret is drawn in the theme's colour and shape from the frame the
// unlock presentation closes, and the balls fired after it in the theme's colour.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/window_front_end.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/shop/gem_counter.h"
#include "game/themes/theme_controller.h"
#include "support/prepared_save.h"
#include "render/frame_pixels.h"
#include "render/sdl_handles.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// Mean red, green and blue (0-255) of a box of the picture.
std::array<double, 3> MeanColour(const SDL_Surface& surface, int left, int top, int size) {
  std::array<double, 3> sum{};
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x) {
      const uint32_t pixel = testing::PixelAt(surface, x, y);
      uint8_t r = 0, g = 0, b = 0;
      SDL_GetRGB(pixel, surface.format, &r, &g, &b);
      sum[0] += r;
      sum[1] += g;
      sum[2] += b;
    }
  for (double& channel : sum) channel /= size * size;
  return sum;
}

// Pixels of the picture near a colour (each channel within 40).
int PixelsNear(const SDL_Surface& surface, uint8_t red, uint8_t green, uint8_t blue) {
  int count = 0;
  for (int y = 0; y < surface.h; ++y)
    for (int x = 0; x < surface.w; ++x) {
      uint8_t r = 0, g = 0, b = 0;
      SDL_GetRGB(testing::PixelAt(surface, x, y), surface.format, &r, &g, &b);
      count += std::abs(r - red) < 40 && std::abs(g - green) < 40 && std::abs(b - blue) < 40;
    }
  return count;
}

struct Shot {
  sdl::Surface picture;
  nlohmann::json report;
};

// Eight seconds of the game in the offscreen window on a save at wave 5 with 500 gems and every gem-sold theme but Neon
// unlocked, playing the script; the last frame (also kept in the build folder under that name, for a look) and
// the report.
Shot Play(const std::string& script, const std::string& shotName) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::TempFolder saves;
  // A board that pays little, so the wave runs on and keeps firing balls.
  test::PrepareSave(saves.Path(), 5, {{{2, 2}, 1}, {{1, 2}, 0}, {{3, 1}, 2}});
  {
    SaveStore store(saves.Path());
    store.SaveInt(GemCounter::SAVEKEY_GEMS, 500);
    for (const char* theme : {"Candy", "Forest"}) store.SaveBool(ThemeController::ThemeUnlockedKey(theme), true);
  }
  const std::filesystem::path scriptFile = saves / "script.txt";
  std::ofstream(scriptFile) << script;
  const std::filesystem::path shot = std::filesystem::path(GLOOPFALL_BINARY_DIR) / shotName;
  const std::filesystem::path report = saves / "report.json";
  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out, err;
  const int code = RunCommandLine(
      {"--frames", "480", "--screenshot", shot.string(), "--seed", "11", "--clock-start", "2026-03-01T12:00:00Z",
       "--save-dir", saves.Path().string(), "--script", scriptFile.string(), "--report", report.string()},
      out, err, frontEnd);
  EXPECT_EQ(code, 0) << err.str();
  Shot result;
  sdl::Surface loaded(IMG_Load(shot.string().c_str()));
  if (loaded) result.picture = sdl::Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  std::ifstream(report) >> result.report;
  return result;
}

TEST(WindowTheme, ABoughtThemeRedrawsTheTurretAndTheBallsInItsColours) {
  const Shot before = Play("", "theme_before.png");
  const Shot shop = Play("1 tap ThemeShopButton.button\n", "theme_shop.png");
  const Shot after = Play(
      "1 tap ThemeShopButton.button\n"
      "2 tap ThemeShopController.buyThemeButton\n"
      "4.5 tap ThemeUnlockUI.root\n"
      "5 tap ThemeShopController.close\n",
      "theme_after.png");
  ASSERT_TRUE(before.picture && shop.picture && after.picture) << IMG_GetError();
  EXPECT_EQ(shop.report.at("panels"), nlohmann::json::array({"ThemeShopController"}));
  EXPECT_EQ(before.report.at("theme"), "Default");
  ASSERT_EQ(after.report.at("theme"), "Neon") << "the only gem-sold theme left";
  EXPECT_EQ(after.report.at("gems"), 380) << "the third gem-sold theme past Default costs 120";
  EXPECT_EQ(after.report.at("panels"), nlohmann::json::array());
  // The turret's base, at the top centre: the default's blue, then Neon's pink.
  const std::array<double, 3> blue = MeanColour(*before.picture, 255, 170, 30);
  const std::array<double, 3> pink = MeanColour(*after.picture, 255, 170, 30);
  EXPECT_GT(blue[2], blue[0] + 40) << "blue over red before";
  EXPECT_GT(pink[0], pink[2] + 20) << "red over blue after";
  // The balls fired after the purchase, and their trails, in Neon's cyan (#3bc9db), which the board and the
  // default theme do not use.
  EXPECT_LT(PixelsNear(*before.picture, 0x3b, 0xc9, 0xdb), 10);
  EXPECT_GT(PixelsNear(*after.picture, 0x3b, 0xc9, 0xdb), 40);
}

}  // namespace
}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
