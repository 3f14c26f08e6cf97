#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/scene.h"
#include "render/frame/window_runner.h"
#include "render/frame_pixels.h"
#include "render/offscreen_drivers.h"
#include "render/preview/preview_scene.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

std::string Shot(const std::string& name) {
  return (std::filesystem::path(GLOOPFALL_BINARY_DIR) / ("render_test_" + name + ".png")).string();
}

// Runs a fresh preview for a number of frames and returns its last frame as a surface.
sdl::Surface RenderPreview(int frames, const std::string& path) {
  testing::UseOffscreenDrivers();
  std::filesystem::remove(path);
  Scene scene;
  BuildPreviewScene(scene);
  WindowOptions options;
  options.view = PreviewView();
  options.frames = frames;
  options.screenshotPath = path;
  EXPECT_EQ(RunWindow(options, scene), 0);
  EXPECT_EQ(scene.Time().frameCount, frames);  // offscreen runs one tick per frame
  sdl::Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return loaded;
  return sdl::Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

using testing::PixelAt;

TEST(PreviewFrames, RendersAFullLivelyFieldThatMovesOverTime) {
  sdl::Surface early = RenderPreview(60, Shot("frame60"));
  sdl::Surface late = RenderPreview(300, Shot("frame300"));
  ASSERT_TRUE(early && late) << IMG_GetError();
  EXPECT_EQ(late->w, 540);
  EXPECT_EQ(late->h, 960);

  const testing::FrameChange change = testing::CompareFrames(*early, *late);
  // Gradients, twelve shape colours with rims and gloss, faces and trails: thousands of colours, not a flat fill.
  EXPECT_GT(change.distinctColours, 3000u);
  // Balls fall, faces blink, the turret sweeps: a good part of the field differs after four seconds.
  EXPECT_GT(change.changedPixels, 2000);
}

TEST(PreviewFrames, ScreenshotOfTheSameFrameRepeatsExactly) {
  sdl::Surface first = RenderPreview(45, Shot("repeat_a"));
  sdl::Surface second = RenderPreview(45, Shot("repeat_b"));
  ASSERT_TRUE(first && second);
  int differing = 0;
  for (int y = 0; y < first->h; ++y)
    for (int x = 0; x < first->w; ++x) differing += PixelAt(*first, x, y) != PixelAt(*second, x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST(PreviewFrames, TheFieldKeepsItsAspectInAWideWindow) {
  testing::UseOffscreenDrivers();
  const std::string path = Shot("wide");
  Scene scene;
  BuildPreviewScene(scene);
  WindowOptions options;
  options.view = PreviewView();
  options.width = 900;
  options.height = 800;
  options.frames = 2;
  options.screenshotPath = path;
  ASSERT_EQ(RunWindow(options, scene), 0);
  EXPECT_EQ(scene.ScreenSize().x, 450);  // 800 × 9/16
  EXPECT_EQ(scene.ScreenSize().y, 800);
  sdl::Surface loaded(IMG_Load(path.c_str()));
  ASSERT_TRUE(loaded);
  sdl::Surface shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // The bars left and right are the letterbox colour; the field in the middle is not.
  const uint32_t bar = PixelAt(*shot, 10, 400);
  EXPECT_EQ(bar, PixelAt(*shot, 890, 400));
  EXPECT_NE(bar, PixelAt(*shot, 450, 100));
}

}  // namespace
}  // namespace gf
