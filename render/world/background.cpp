/*
 * Paints a vertical gradient with a grid of faint dots and darkened edges into one texture of the
 * viewport's size, pixel by pixel on the CPU. Draw copies that texture each frame and calls Paint
 * only when there is none or when the viewport or view differs from the painted one. The view
 * matters because the dots sit at fixed world positions, so a moved or zoomed view needs new
 * pixels.
 */
#include "render/world/background.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gf {
namespace {
constexpr Color kTop = Color::FromHex(0x1b1740);
constexpr Color kBottom = Color::FromHex(0x2a2060);
constexpr float kDotAlpha = 0.075f;
constexpr float kVignette = 0.2f;

// Rises from 0 at edge0 to 1 at edge1, level at both ends so that no rim shows. The edges must
// differ, as their distance is the divisor.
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
  // At 90 pixels per unit the radius is 2; below 45 it stays at 1 so the dots do not vanish.
  const float dotRadius = std::max(1.f, ppu / 45.f);
  // Distances (pixels) from each column and each row to the nearest line of dots, found once.
  auto offsets = [&](int count, bool across) {
    std::vector<float> distance(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const float pixel = static_cast<float>(across ? viewport.x : viewport.y) + static_cast<float>(i) + 0.5f;
      const Vec2 world = mapping.ToWorld(across ? Vec2{pixel, 0} : Vec2{0, pixel});
      const float coordinate = across ? world.x : world.y;
      // With a spacing of 1, coordinate 2.3 rounds to 2 and lies 0.3 away, which is 30 pixels at
      // 100 per unit.
      distance[i] = std::abs(coordinate - std::round(coordinate / kDotSpacing) * kDotSpacing) * ppu;
    }
    return distance;
  };
  const std::vector<float> columns = offsets(width, true);
  const std::vector<float> rows = offsets(height, false);
  std::vector<float> shadeAcross(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float across = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2 - 1;
    shadeAcross[x] = across * across;
  }
  // The vignette by squared distance from the centre, tabled: it is smooth, and a root and a smoothstep for each
  // of half a million pixels were most of the first frame's cost.
  constexpr int kShadeSteps = 4096;
  constexpr float kMaxSquared = 1.8f;  // corners: 1 across + 0.8 down
  std::vector<float> shadeBySquared(kShadeSteps + 1);
  for (int i = 0; i <= kShadeSteps; ++i) {
    const float squared = kMaxSquared * static_cast<float>(i) / kShadeSteps;
    // At a corner the root of 1.8 is about 1.34, Smooth gives about 0.96, and the shade is about
    // 0.81.
    shadeBySquared[i] = 1 - kVignette * Smooth(0.6f, 1.45f, std::sqrt(squared));
  }
  auto shadeAt = [&](float squared) {
    // Adding a half picks the nearest step: 0.9 gives 2048. The clamp keeps rounding at the
    // corners inside the table.
    const int index = std::clamp(static_cast<int>(squared * (kShadeSteps / kMaxSquared) + 0.5f), 0, kShadeSteps);
    return shadeBySquared[static_cast<size_t>(index)];
  };
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const float fromTop = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Color row = GradientAt(fromTop);
    const float down = fromTop * 2 - 1;
    // A dot fades out at its radius plus 0.5, so this wider bound cuts nothing and spares most
    // pixels the root below.
    const bool nearDots = rows[y] < dotRadius + 1;
    const float downSquared = down * down * 0.8f;
    for (int x = 0; x < width; ++x) {
      float dot = 0;
      if (nearDots && columns[x] < dotRadius + 1) {
        const float distance = std::sqrt(columns[x] * columns[x] + rows[y] * rows[y]);
        // Softens the rim over one pixel: with radius 2, coverage is full at distance 1.5, half at
        // 2 and zero at 2.5.
        dot = std::clamp(dotRadius + 0.5f - distance, 0.f, 1.f) * kDotAlpha;
      }
      const float shade = shadeAt(shadeAcross[x] + downSquared);
      uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      auto channel = [&](float base) {
        // The dot mixes the colour towards white before the shade applies, so dots near the edges
        // darken too.
        return static_cast<uint8_t>(std::clamp((base * (1 - dot) + dot) * shade, 0.f, 1.f) * 255 + 0.5f);
      };
      pixel[0] = channel(row.r);
      pixel[1] = channel(row.g);
      pixel[2] = channel(row.b);
      pixel[3] = 255;
    }
  }
  // RGBA32 means the bytes lie as r, g, b, a on every machine, matching the order written above.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  // The painted state stays unrecorded and texture_ is null, so Draw shows nothing and its next
  // call tries again.
  if (!texture_) return;
  SDL_UpdateTexture(texture_.get(), nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);  // opaque: the cheapest copy there is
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
