/*
 * Paints a vertical gradient with a dot grid and darkened edges into one texture, then copies that
 * texture to the screen on each Draw. Painting computes every pixel on the CPU, so Draw repeats it
 * only when there is no texture or the viewport, view centre or half height differs from what was
 * last painted.
 */
#include "render/background.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gf {
namespace {
constexpr Color kTop = Color::FromHex(0x1b1740);
constexpr Color kBottom = Color::FromHex(0x2a2060);
constexpr float kDotAlpha = 0.075f;
constexpr float kVignette = 0.2f;

// Eases from 0 at edge0 to 1 at edge1, flat at both ends; halfway between them it gives 0.5.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
}  // namespace

Color Background::GradientAt(float fromTop) { return Lerp(kTop, kBottom, std::clamp(fromTop, 0.f, 1.f)); }

void Background::Paint(const ScreenMapping& mapping) {
  const Viewport& viewport = mapping.GetViewport();
  const int width = viewport.width;
  const int height = viewport.height;
  const float ppu = mapping.PixelsPerUnit();
  // In pixels, growing with the zoom: 90 pixels per unit give a radius of 2, and anything below 45
  // stays at 1.
  const float dotRadius = std::max(1.f, ppu / 45.f);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const float fromTop = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Color row = GradientAt(fromTop);
    for (int x = 0; x < width; ++x) {
      // Samples the pixel's centre, offset by the viewport's corner because the mapping takes
      // screen coordinates.
      const Vec2 world =
          mapping.ToWorld({static_cast<float>(viewport.x + x) + 0.5f, static_cast<float>(viewport.y + y) + 0.5f});
      // Rounding in world space fixes the dots to the world, so they shift and scale with the
      // view.
      const Vec2 nearest{std::round(world.x / kDotSpacing) * kDotSpacing,
                         std::round(world.y / kDotSpacing) * kDotSpacing};
      // A one-pixel ramp smooths the rim: for radius 2, coverage is full up to 1.5 pixels from the
      // centre, half at 2 and gone at 2.5.
      const float dot = std::clamp(dotRadius + 0.5f - Distance(world, nearest) * ppu, 0.f, 1.f) * kDotAlpha;
      const float across = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2 - 1;
      const float down = fromTop * 2 - 1;
      // Distance from the middle, with the vertical part weighted less. Up to 0.6 nothing darkens;
      // a corner lies at about 1.34, which leaves a shade of about 0.81.
      const float shade = 1 - kVignette * Smooth(0.6f, 1.45f, std::sqrt(across * across + down * down * 0.8f));
      uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      auto channel = [&](float base) {
        // Blends the base towards white by dot before shading, so dots darken near the edges too.
        return static_cast<uint8_t>(std::lround(std::clamp((base * (1 - dot) + dot) * shade, 0.f, 1.f) * 255));
      };
      pixel[0] = channel(row.r);
      pixel[1] = channel(row.g);
      pixel[2] = channel(row.b);
      pixel[3] = 255;
    }
  }
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  // The painted values stay unrecorded and texture_ stays null, so the next Draw tries again.
  if (!texture_) return;
  SDL_UpdateTexture(texture_.get(), nullptr, pixels.data(), width * 4);
  paintedViewport_ = viewport;
  paintedCentre_ = mapping.GetView().centre;
  paintedHalfHeight_ = mapping.GetView().halfHeight;
}

void Background::Draw(const ScreenMapping& mapping) {
  if (!texture_ || !(paintedViewport_ == mapping.GetViewport()) || !(paintedCentre_ == mapping.GetView().centre) ||
      paintedHalfHeight_ != mapping.GetView().halfHeight)
    Paint(mapping);
  if (!texture_) return;
  const Viewport& viewport = mapping.GetViewport();
  const SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, &target);
}

}  // namespace gf
