/*
 * Covers finding the fonts and then caching rendered lines of text. The rendering tests share a
 * fixture with a software renderer and an opened TextCache, and compare returned pointers to tell
 * reuse from new work. Lines come in two kinds, with a texture of their own or as regions of
 * shared pages, and several tests set one against the other. Dropping old entries is tied to
 * BeginFrame, so those tests call it once per simulated frame, before asking for text.
 */
#include "render/text/text_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "render/frame/window_runner.h"
#include "render/offscreen_drivers.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

TEST(Fonts, FoundInTheSystemFolderWhenTheGivenFolderHasNone) {
  std::string problem;
  // The temporary folder stands for a folder without fonts, so the search has to move on to the
  // system, which must have DejaVu installed.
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
  // Turns off the fallback that the test above relies on; otherwise installed fonts would let the
  // window open.
  options.systemFonts = false;
  options.frames = 1;
  log::Capture capture;
  EXPECT_EQ(RunWindow(options, scene), 1);
  EXPECT_TRUE(capture.Contains("DejaVuSans.ttf"));
  EXPECT_TRUE(capture.Contains("fonts-dejavu-core"));
  // No frame has run, so the failure came before the scene was first updated.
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
  // Destroyed in reverse order, so the cache goes first, while the renderer, the font library and
  // the video subsystem are still up.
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
  // The outline adds 2 pixels on each side, hence 4 in all.
  EXPECT_EQ(outlined->width, first->width + 4);
  // One plain and one outlined entry; the request at half opacity added none.
  EXPECT_EQ(cache->EntryCount(), 2u);
  // Empty text gives null instead of a texture, so callers have to check the result.
  EXPECT_EQ(cache->Get("", style), nullptr);
  const auto [width, height] = cache->Measure("1.50K", 32, true);
  EXPECT_EQ(width, first->width);
  EXPECT_GT(height, 0);
}

TEST_F(TextRendering, UnusedTextsAreDroppedOnceThereAreMany) {
  TextStyle style;
  // Fills the cache with 400 different texts. The frames that follow ask for just one of them, so
  // the others go unused and should be dropped.
  for (int i = 0; i < 400; ++i) cache->Get(fmt::format("+{}", i), style);
  for (int frame = 0; frame < 200; ++frame) {
    cache->BeginFrame();
    cache->Get("+1", style);
  }
  EXPECT_LT(cache->EntryCount(), 10u);
}

TEST_F(TextRendering, SharedLinesAreRegionsOfOnePageAndKeepTheirSize) {
  TextStyle style;
  style.pixelSize = 28;
  style.bold = true;
  style.outlinePixels = 2;
  // The same text with its own texture is the reference for the sizes of the shared version.
  const TextTexture* own = cache->Get("+388", style);
  ASSERT_TRUE(own);
  style.shared = true;
  const TextTexture* first = cache->Get("+388", style);
  const TextTexture* second = cache->Get("+15.26K", style);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->texture, own->texture);
  EXPECT_EQ(first->texture, second->texture) << "one page, so the floating numbers draw in one batch";
  EXPECT_EQ(first->width, own->width);
  EXPECT_EQ(first->height, own->height);
  EXPECT_EQ(first->ink.w, own->ink.w);
  EXPECT_EQ(first->ink.h, own->ink.h);
  // Regions of the inked part side by side on the page, in the page's normalised coordinates.
  EXPECT_FLOAT_EQ(first->uv.w * TextCache::kPageWidth, static_cast<float>(first->ink.w));
  // Multiplying by the page size turns the normalised region back into pixels, which must match
  // the ink exactly or the text would be scaled.
  EXPECT_FLOAT_EQ(first->uv.h * TextCache::kPageHeight, static_cast<float>(first->ink.h));
  // Two rectangles are apart if one ends before the other begins on either axis; touching edges
  // are allowed.
  const bool apart = first->uv.x + first->uv.w <= second->uv.x || second->uv.x + second->uv.w <= first->uv.x ||
                     first->uv.y + first->uv.h <= second->uv.y || second->uv.y + second->uv.h <= first->uv.y;
  EXPECT_TRUE(apart);
  // Adding a second line to the page has not moved or replaced the first entry.
  EXPECT_EQ(cache->Get("+388", style), first);
  EXPECT_EQ(cache->SharedPages(), 1u);
}

TEST_F(TextRendering, OnlyTheInkedPartOfALineIsDrawn) {
  TextStyle style;
  style.pixelSize = 40;
  style.bold = true;
  // Runs the same checks on a texture of its own and on a shared page, as both must trim alike.
  for (bool shared : {false, true}) {
    style.shared = shared;
    const TextTexture* digits = cache->Get("+150", style);
    ASSERT_TRUE(digits);
    const SDL_Rect& ink = digits->ink;
    // Digits stand on the baseline and reach the cap height: the font's room for descenders and accents is
    // left out, the glyphs' full width is kept.
    EXPECT_GE(ink.x, 0);
    EXPECT_GT(ink.y, 0) << "shared " << shared;
    EXPECT_LT(ink.y + ink.h, digits->height);
    EXPECT_LT(ink.h, digits->height * 4 / 5);
    EXPECT_GT(ink.w, digits->width * 4 / 5);
    EXPECT_LE(ink.x + ink.w, digits->width);
    const TextTexture* blank = cache->Get("   ", style);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->ink.w, 0) << "nothing to draw, though the line still takes its room";
    EXPECT_GT(blank->width, 0);
  }
}

TEST_F(TextRendering, ALargeCounterThatChangesEveryFrameDoesNotPileUpTextures) {
  TextStyle style;
  style.pixelSize = 64;
  style.bold = true;
  for (int frame = 0; frame < 200; ++frame) {
    cache->BeginFrame();
    // Frame 0 gives 100.00M and frame 150 gives 101.50M, so the 200 frames ask for 200 different
    // texts, while "Shop" stays in use throughout.
    cache->Get(fmt::format("{}.{:02}M", 100 + frame / 100, frame % 100), style);
    cache->Get("Shop", style);
  }
  // Far below the 201 texts requested, so old counter values must have been dropped along the way.
  EXPECT_LT(cache->EntryCount(), 40u);
  ASSERT_TRUE(cache->Get("Shop", style));
}

TEST_F(TextRendering, FullSharedPagesStartOver) {
  TextStyle style;
  style.pixelSize = 40;
  style.shared = true;
  // Each text is new, so the pages keep filling until there is one more than the limit. The bound
  // of 3000 ends the loop if that never happens.
  for (int i = 0; i < 3000 && cache->SharedPages() <= TextCache::kMaxPages; ++i)
    cache->Get(fmt::format("+{}", 1000000 + i), style);
  EXPECT_GT(cache->SharedPages(), TextCache::kMaxPages);
  // Going over the limit is allowed within a frame, and the clearing waits for the next one.
  cache->BeginFrame();
  EXPECT_EQ(cache->SharedPages(), 0u);
  // The entries go together with the pages they lie on, so a pointer from Get must not be kept
  // across BeginFrame.
  EXPECT_EQ(cache->EntryCount(), 0u);
  const TextTexture* again = cache->Get("+15", style);
  ASSERT_TRUE(again);
  EXPECT_EQ(cache->SharedPages(), 1u);
}

}  // namespace
}  // namespace gf
