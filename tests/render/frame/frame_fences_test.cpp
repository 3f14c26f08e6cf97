/*
 * Checks that frames handed to the driver can be counted and waited for. Each test creates its own
 * renderer on the fixture's hidden window, presents frames and marks each one after presenting it.
 * The OpenGL path must hold the pending count to a limit, while the software path must work as a
 * harmless no-op.
 */
#include "render/frame/frame_fences.h"

#include <gtest/gtest.h>

#include <string_view>

#include "render/offscreen_drivers.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

// The subsystem is declared before the window, so the window is destroyed first, while video is
// still running. The tests' renderers are locals and go before both.
struct Fences : ::testing::Test {
  void SetUp() override {
    testing::UseOffscreenDrivers();
    ASSERT_TRUE(video.Ok());
    window.reset(SDL_CreateWindow("fences", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window);
  }
  void Present(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 40, 30, 90, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect box{8, 8, 40, 40};
    SDL_SetRenderDrawColor(renderer, 255, 200, 60, 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
  }
  sdl::Subsystem video{SDL_INIT_VIDEO};
  sdl::Window window;
};

// Acceleration may pick another backend, so the test skips unless the renderer is named "opengl".
// Expecting exactly 3 means frames stay counted until a wait retires them, even if the driver has
// already finished them. Waiting for at most 1 then leaves the newest, and waiting for 0 drains
// the rest.
TEST_F(Fences, TheGlRendererKeepsAtMostTheAskedNumberOfFramesInFlight) {
  sdl::Renderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
  ASSERT_TRUE(renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  if (std::string_view(info.name) != "opengl") GTEST_SKIP() << "no OpenGL renderer here: " << info.name;
  FrameFences fences(renderer.get());
  ASSERT_TRUE(fences.Available());
  for (int frame = 0; frame < 3; ++frame) {
    Present(renderer.get());
    fences.MarkPresented();
  }
  EXPECT_EQ(fences.Pending(), 3u);
  fences.WaitUntilAtMost(1);
  EXPECT_EQ(fences.Pending(), 1u);
  Present(renderer.get());
  fences.MarkPresented();
  fences.WaitUntilAtMost(0);
  EXPECT_EQ(fences.Pending(), 0u);
}

// Marking a frame must add nothing here, and the last wait must simply return.
TEST_F(Fences, TheSoftwareRendererHasNoneAndWaitsForNothing) {
  sdl::Renderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  ASSERT_TRUE(renderer);
  FrameFences fences(renderer.get());
  EXPECT_FALSE(fences.Available());
  Present(renderer.get());
  fences.MarkPresented();
  EXPECT_EQ(fences.Pending(), 0u);
  fences.WaitUntilAtMost(0);
}

}  // namespace
}  // namespace gf
