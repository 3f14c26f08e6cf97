/*
 * Covers how fonts are located and how rendered texts are cached as textures. The font tests go
 * from the folder lookup to a window run that must give up when no font is found. The cache tests
 * share a fixture that builds a hidden window, a software renderer and an opened cache afresh for
 * each test, then judge reuse by comparing pointers and counting entries.
 */
#include "render/text_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "render/offscreen_drivers.h"
#include "render/sdl_handles.h"
#include "render/window_runner.h"

namespace gf {
namespace {

TEST(Fonts, FoundInTheSystemFolderWhenTheGivenFolderHasNone) {
  std::string problem;
  const std::optional<FontFiles> fonts = FindFonts(std::filesystem::temp_directory_path().string(), &problem);
  ASSERT_TRUE(fonts) << problem;
  EXPECT_TRUE(std::filesystem::exists(fonts->regular));
  EXPECT_NE(fonts->bold.find("DejaVuSans-Bold.ttf"), std::string::npos);
}

TEST(Fonts, MissingFontsStopTheWindowWithAClearMessage) {
  testing::UseOffscreenDrivers();
  const auto empty = std::filesystem::temp_directory_path() / "gloopfall_no_fonts";
  std::filesystem::create_directories(empty);
  Scene scene;
  WindowOptions options;
  options.fontFolder = empty.string();
  // With the system folder allowed, the lookup could still succeed there and the window would run.
  options.systemFonts = false;
  options.frames = 1;
  log::Capture capture;
  EXPECT_EQ(RunWindow(options, scene), 1);
  EXPECT_TRUE(capture.Contains("DejaVuSans.ttf"));
  EXPECT_TRUE(capture.Contains("fonts-dejavu-core"));
  // No frame was counted, so the run gave up before the scene's first tick.
  EXPECT_EQ(scene.Time().frameCount, 0);
}

struct TextRendering : ::testing::Test {
  void SetUp() override {
    testing::UseOffscreenDrivers();
    ASSERT_TRUE(video.Ok() && ttf.Ok());
    window.reset(SDL_CreateWindow("text", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer);
    std::string problem;
    cache.emplace(renderer.get(), *FindFonts("", &problem));
    ASSERT_TRUE(cache->Open(&problem)) << problem;
  }
  // Members are destroyed in reverse order, so the cache goes before the renderer its textures
  // belong to, and the SDL libraries shut down last. Keep this order when adding members.
  sdl::Subsystem video{SDL_INIT_VIDEO};
  sdl::TtfLibrary ttf;
  sdl::Window window;
  sdl::Renderer renderer;
  std::optional<TextCache> cache;
};

TEST_F(TextRendering, SameTextAndStyleReuseOneTextureAndStylesDiffer) {
  TextStyle style;
  style.pixelSize = 32;
  style.bold = true;
  const TextTexture* first = cache->Get("1.50K", style);
  ASSERT_TRUE(first);
  EXPECT_GT(first->width, 40);
  EXPECT_GE(first->height, 30);
  EXPECT_EQ(cache->Get("1.50K", style), first);
  style.colour.a = 0.5f;  // opacity is applied when drawing, not a new texture
  EXPECT_EQ(cache->Get("1.50K", style), first);
  style.outlinePixels = 2;
  const TextTexture* outlined = cache->Get("1.50K", style);
  ASSERT_TRUE(outlined);
  EXPECT_NE(outlined, first);
  // The outline adds 2 pixels on both sides, hence 4 in width. Reading the first texture here also
  // relies on its entry staying in place when another is added.
  EXPECT_EQ(outlined->width, first->width + 4);
  EXPECT_EQ(cache->EntryCount(), 2u);
  EXPECT_EQ(cache->Get("", style), nullptr);
  const auto [width, height] = cache->Measure("1.50K", 32, true);
  // Measuring takes no outline, so it matches the plain texture and not the wider outlined one.
  EXPECT_EQ(width, first->width);
  EXPECT_GT(height, 0);
}

TEST_F(TextRendering, UnusedTextsAreDroppedOnceThereAreMany) {
  TextStyle style;
  // All 400 texts are made before any frame begins. Asking for "+1" again below adds no entry, so
  // the count can only fall by dropping the other 399, unused for 200 frames.
  for (int i = 0; i < 400; ++i) cache->Get(fmt::format("+{}", i), style);
  for (int frame = 0; frame < 200; ++frame) {
    cache->BeginFrame();
    cache->Get("+1", style);
  }
  EXPECT_LT(cache->EntryCount(), 10u);
}

}  // namespace
}  // namespace gf
