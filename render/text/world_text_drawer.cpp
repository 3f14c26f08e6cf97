#include "render/text/world_text_drawer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/ui/text_label.h"

namespace gf {
namespace {

// Where alignment puts the text around the object's position: 0 start, 0.5 middle, 1 end (y up).
Vec2 Weights(TextAlignment alignment) {
  const int index = static_cast<int>(alignment);
  const float across[3] = {0, 0.5f, 1};
  const float down[3] = {1, 0.5f, 0};
  return {across[index % 3], down[index / 3]};
}

void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace

void WorldTextDrawer::Draw(const DrawItem& item, const ScreenMapping& mapping) {
  const TextLabel& label = item.Text();
  const WorldTransform& world = item.transform;
  const float pixelsPerUnit = mapping.PixelsPerUnit();
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
  const float scaleX = world.scale.x, scaleY = world.scale.y;
  if (pixelSize < kSmallestPixels || std::abs(scaleY * static_cast<float>(pixelSize)) < kSmallestPixels) return;
  if (label.color.a <= 0 || scaleX == 0) return;

  TextStyle style;
  style.pixelSize = pixelSize;
  style.bold = label.bold || label.font.find("Bold") != std::string::npos;
  style.colour = Color{label.color.r, label.color.g, label.color.b, 1};
  // Floating numbers stand upright at their own size: they share pages, drawn texel for pixel. A label turned or
  // scaled needs filtering, which only a texture of its own has.
  constexpr float kSameSize = 1e-4f;
  const bool texelForPixel =
      world.rotation == 0 && std::abs(scaleX - 1) < kSameSize && std::abs(scaleY - 1) < kSameSize;
  style.shared = texelForPixel;
  if (label.outline) {
    style.outlinePixels = std::max(1, static_cast<int>(std::lround(label.outlineWidth * pixelsPerUnit)));
    style.outlineColour = label.outlineColor;
  }
  // Hundreds of floating numbers a frame: the line lists are kept between labels rather than made anew.
  std::vector<std::string_view>& lines = lines_;
  std::vector<const TextTexture*>& textures = textures_;
  SplitLines(label.text, lines);
  textures.clear();
  float blockHeight = 0;
  const float emptyLine = static_cast<float>(pixelSize) * 1.17f;
  for (std::string_view line : lines) {
    const TextTexture* texture = line.empty() ? nullptr : text_.Get(line, style);
    textures.push_back(texture);
    blockHeight += texture ? static_cast<float>(texture->height) : emptyLine;
  }
  // Local units of the label: world units before its object's scale and rotation.
  const float unit = 1 / pixelsPerUnit;
  const Vec2 weights = Weights(label.alignment);
  // The position is the point the alignment names on the text block: its top for the upper rows, its left end
  // for the left column.
  float top = blockHeight * unit * (1 - weights.y);
  const Color tint{1, 1, 1, label.color.a};
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextTexture* texture = textures[i];
    const float height = (texture ? static_cast<float>(texture->height) : emptyLine) * unit;
    if (texture && texture->ink.w > 0) {
      const SDL_Rect& ink = texture->ink;
      const float left = -static_cast<float>(texture->width) * unit * weights.x + static_cast<float>(ink.x) * unit;
      const float inkTop = top - static_cast<float>(ink.y) * unit;
      const float right = left + static_cast<float>(ink.w) * unit, bottom = inkTop - static_cast<float>(ink.h) * unit;
      const std::array<Vec2, 4> local{Vec2{left, inkTop}, Vec2{right, inkTop}, Vec2{right, bottom}, Vec2{left, bottom}};
      std::array<Vec2, 4> corners;
      if (texelForPixel) {
        // On whole pixels, so that each pixel shows exactly one texel.
        const Vec2 at = mapping.ToPixels(world.position + local[0]);
        const Vec2 topLeft{std::round(at.x), std::round(at.y)};
        const float w = static_cast<float>(ink.w), h = static_cast<float>(ink.h);
        corners = {topLeft, topLeft + Vec2{w, 0}, topLeft + Vec2{w, h}, topLeft + Vec2{0, h}};
      } else {
        for (size_t c = 0; c < 4; ++c) {
          const Vec2 scaled{local[c].x * scaleX, local[c].y * scaleY};
          corners[c] =
              mapping.ToPixels(world.position + (world.rotation == 0 ? scaled : Rotate(scaled, world.rotation)));
        }
      }
      batch_.Quad(texture->texture, corners, texture->uv, tint);
    }
    top -= height;
  }
}

}  // namespace gf
