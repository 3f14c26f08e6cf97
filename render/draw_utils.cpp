/*
 * Converts float colours to SDL's bytes and draws a single texture straight through the renderer.
 * The tint is set as modulation on the texture itself, so it remains there after the call.
 */
#include "render/draw_utils.h"

#include <algorithm>
#include <cmath>

namespace gf {

SDL_Color ToSdlColor(Color colour) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 centre, Vec2 size, float worldDegrees, Color tint,
                 bool flipX, bool flipY, const SDL_Rect* source) {
  // Leaving here also keeps the texture's modulation as it was.
  if (size.x <= 0 || size.y <= 0 || tint.a <= 0) return;
  const SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // SDL takes the top-left corner: centre (100, 50) with size (40, 20) starts at (80, 40).
  const SDL_FRect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Screen y points down, so a counter-clockwise world turn is a clockwise-negative angle on screen.
  SDL_RenderCopyExF(renderer, texture, source, &target, -worldDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace gf
