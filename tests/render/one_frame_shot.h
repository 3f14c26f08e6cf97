#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "render/frame/window_runner.h"
#include "render/sdl_handles.h"

namespace gf::testing {

// Draws the scene's first frame in the window, writes it to the PNG at path and reads it back as RGBA pixels.
// Empty, with the test failed, when no picture came out.
inline sdl::Surface DrawOneFrame(Scene& scene, const std::string& path) {
  WindowOptions options;
  options.frames = 1;
  options.screenshotPath = path;
  EXPECT_EQ(RunWindow(options, scene), 0);
  sdl::Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    ADD_FAILURE() << "no screenshot: " << IMG_GetError();
    return nullptr;
  }
  return sdl::Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace gf::testing
