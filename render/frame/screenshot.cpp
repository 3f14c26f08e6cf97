/*
 * Reads the renderer's whole output back into a surface in main memory and encodes that as PNG;
 * the first step to fail ends the call with SDL's error text.
 */
#include "render/frame/screenshot.h"

#include <SDL_image.h>

#include "render/sdl_handles.h"

namespace gf {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* problem) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    if (problem) *problem = SDL_GetError();
    return false;
  }
  sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  // The chain stops at the first failure, so pixels are never read into a null surface.
  if (!surface ||
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0 ||
      IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    if (problem) *problem = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace gf
