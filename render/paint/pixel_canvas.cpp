/*
 * Rasterises distance fields into a float buffer and exports it as bytes. Colours are stored
 * premultiplied, so Fill and DrawOver can both composite with source + target * (1 - source
 * alpha); At divides the alpha back out, and ToRgba8 builds on At. Fill reaches each pixel through
 * PointOf, which alone handles mirroring and the flip between top-first rows and y up.
 */
#include "render/paint/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace gf {

// The pixel size comes from the height alone and pixels are square, so areaMax.x has no effect
// here: the width in pixels decides how far the picture reaches. The area needs a positive height,
// since Fill divides by the pixel size when softness is 0. The buffer is sized from width_ and
// height_, which must stay declared before it.
PixelCanvas::PixelCanvas(int width, int height, Vec2 areaMin, Vec2 areaMax, bool mirrored)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      areaMin_(areaMin),
      pixel_((areaMax.y - areaMin.y) / static_cast<float>(std::max(1, height))),
      mirrored_(mirrored),
      premultiplied_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.f) {}

Vec2 PixelCanvas::PointOf(int x, int y) const {
  // Samples at the pixel's centre: with 100 rows over y from -0.5 to 0.5, row 0 is at -0.5 + 99.5
  // * 0.01 = 0.495.
  const float across = areaMin_.x + (static_cast<float>(x) + 0.5f) * pixel_;
  return {mirrored_ ? -across : across, areaMin_.y + (static_cast<float>(height_ - 1 - y) + 0.5f) * pixel_};
}

void PixelCanvas::DrawOver(const PixelCanvas& picture, int x, int y) {
  // Starting at -y skips the picture's rows above this canvas: y = -3 begins with picture row 3 on
  // canvas row 0. Pixels are copied one to one, whatever the two pixel sizes are.
  for (int row = std::max(0, -y); row < picture.height_ && y + row < height_; ++row)
    for (int column = std::max(0, -x); column < picture.width_ && x + column < width_; ++column) {
      const float* source = &picture.premultiplied_[(static_cast<size_t>(row) * picture.width_ + column) * 4];
      float* target = &premultiplied_[(static_cast<size_t>(y + row) * width_ + x + column) * 4];
      const float keep = 1 - source[3];
      for (int channel = 0; channel < 4; ++channel) target[channel] = source[channel] + target[channel] * keep;
    }
}

void PixelCanvas::Fill(const sdf::Field& field, Color colour, float softness) {
  Fill(
      field, [colour](Vec2, float) { return colour; }, softness);
}

void PixelCanvas::Fill(const sdf::Field& field, const Paint& paint, float softness) {
  const float edge = pixel_ + 2 * softness;
  // Blocks whose centre lies farther from the outline than the block's reach (with room for distances that
  // are only estimates) cannot hold a covered pixel: most fills (an eye, a bolt, a crack) touch few blocks.
  constexpr int kBlock = 8;
  // 8 * 0.7072 pixels is half a block's diagonal, and the factor 1.5 is the room for estimates. A
  // field that overstates distances by more than that can lose whole blocks.
  const float reach = 1.5f * static_cast<float>(kBlock) * pixel_ * 0.7072f + edge;
  for (int blockY = 0; blockY < height_; blockY += kBlock) {
    for (int blockX = 0; blockX < width_; blockX += kBlock) {
      const int endX = std::min(width_, blockX + kBlock);
      const int endY = std::min(height_, blockY + kBlock);
      const Vec2 centre = (PointOf(blockX, blockY) + PointOf(endX - 1, endY - 1)) / 2;
      if (field(centre) > reach) continue;
      for (int y = blockY; y < endY; ++y) {
        for (int x = blockX; x < endX; ++x) {
          const Vec2 point = PointOf(x, y);
          const float distance = field(point);
          // Half covered on the outline, fully at edge / 2 inside, not at all at edge / 2 outside.
          // With pixels of 0.01 and softness 0.02, edge is 0.05 and the ramp runs from -0.025 to
          // 0.025.
          float coverage = std::clamp(0.5f - distance / edge, 0.f, 1.f);
          if (softness > 0) coverage = coverage * coverage * (3 - 2 * coverage);
          if (coverage <= 0) continue;
          const Color colour = paint(point, distance);
          const float alpha = std::clamp(colour.a, 0.f, 1.f) * coverage;
          float* target = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
          const float keep = 1 - alpha;
          target[0] = colour.r * alpha + target[0] * keep;
          target[1] = colour.g * alpha + target[1] * keep;
          target[2] = colour.b * alpha + target[2] * keep;
          target[3] = alpha + target[3] * keep;
        }
      }
    }
  }
}

Color PixelCanvas::At(int x, int y) const {
  const float* pixel = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Avoids dividing by zero on a clear pixel. The coordinates are not checked, so they must lie
  // inside the canvas.
  if (pixel[3] <= 0) return {0, 0, 0, 0};
  return {pixel[0] / pixel[3], pixel[1] / pixel[3], pixel[2] / pixel[3], pixel[3]};
}

std::vector<uint8_t> PixelCanvas::ToRgba8() const {
  const size_t count = static_cast<size_t>(width_) * height_;
  std::vector<Color> straight(count);
  std::vector<bool> known(count);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y) * width_ + x;
      straight[i] = At(x, y);
      known[i] = straight[i].a > 0;
    }
  // Two rings of colour bleeding cover the texels that linear filtering reads next to an edge, down to half size.
  for (int pass = 0; pass < 2; ++pass) {
    // New pixels are marked in a copy, so one pass grows exactly one ring; marking them in known
    // would smear colour along the scan direction.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (known[i]) continue;
        float r = 0, g = 0, b = 0;
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const size_t j = static_cast<size_t>(ny) * width_ + nx;
            if (!known[j]) continue;
            r += straight[j].r, g += straight[j].g, b += straight[j].b;
            ++found;
          }
        if (found == 0) continue;
        // Only the colour is borrowed. Alpha stays 0, so the picture looks the same unfiltered.
        straight[i] = {r / found, g / found, b / found, 0};
        next[i] = true;
      }
    known = std::move(next);
  }
  std::vector<uint8_t> bytes(count * 4);
  auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (size_t i = 0; i < count; ++i) {
    bytes[i * 4 + 0] = toByte(straight[i].r);
    bytes[i * 4 + 1] = toByte(straight[i].g);
    bytes[i * 4 + 2] = toByte(straight[i].b);
    bytes[i * 4 + 3] = toByte(straight[i].a);
  }
  return bytes;
}

}  // namespace gf
