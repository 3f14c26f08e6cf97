/*
 * Checks when differently sized requests for a sprite share one painted texture, by comparing the
 * pointers the cache returns.
 */
#include "render/sprites/sprite_cache.h"

#include <gtest/gtest.h>

#include "render/offscreen_drivers.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

struct SpriteCaching : ::testing::Test {
  void SetUp() override {
    testing::UseOffscreenDrivers();
    ASSERT_TRUE(video.Ok());
    window.reset(SDL_CreateWindow("sprites", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer);
    cache.emplace(renderer.get());
  }
  // Members are destroyed in reverse order: cache, renderer, window, then the video subsystem.
  // Each goes before what it was made from, so keep this order.
  sdl::Subsystem video{SDL_INIT_VIDEO};
  sdl::Window window;
  sdl::Renderer renderer;
  std::optional<SpriteCache> cache;
};

TEST_F(SpriteCaching, AGrowingBarIsPaintedOnceAndPillsAtTheirSize) {
  const SpriteTexture* wide = cache->GetSized("ui.bar", 400, 24);
  ASSERT_TRUE(wide);
  EXPECT_TRUE(wide->stretchesAcross);
  EXPECT_FLOAT_EQ(wide->aspect, 2) << "painted twice as wide as tall, its middle stretched when drawn";
  EXPECT_EQ(cache->GetSized("ui.bar", 300, 24), wide);
  EXPECT_EQ(cache->GetSized("ui.bar", 52, 24), wide);
  // At height 24 the limit is a width of 48: 52 above still shares the wide texture, while 32 gets
  // its own with aspect 1.33.
  const SpriteTexture* stubby = cache->GetSized("ui.bar", 32, 24);
  ASSERT_TRUE(stubby);
  EXPECT_NE(stubby, wide) << "shorter than twice its height, it is painted at its size";
  EXPECT_FLOAT_EQ(stubby->aspect, 32.f / 24);
  const SpriteTexture* pill = cache->GetSized("ui.pill", 400, 24);
  ASSERT_TRUE(pill);
  EXPECT_FALSE(pill->stretchesAcross);
  EXPECT_NE(cache->GetSized("ui.pill", 300, 24), pill);
}

}  // namespace
}  // namespace gf
