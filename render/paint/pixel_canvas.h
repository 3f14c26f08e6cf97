#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "render/paint/sdf.h"

namespace gf {

// A CPU picture that procedural sprites are painted into before they become textures. It covers a box of
// drawing units (y up); every fill takes coverage from a signed distance, so edges are smooth at any size.
class PixelCanvas {
 public:
  // Colour at a point of the picture and its distance to the filled outline (negative inside).
  using Paint = std::function<Color(Vec2 point, float distance)>;

  // A transparent canvas of width × height pixels over the box [areaMin, areaMax]. Mirrored, the drawing is
  // painted left to right reversed: pixel columns run from -areaMin.x toward -areaMax.x.
  PixelCanvas(int width, int height, Vec2 areaMin, Vec2 areaMax, bool mirrored = false);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Drawing units per pixel.
  float PixelSize() const { return pixel_; }
  Vec2 AreaMin() const { return areaMin_; }
  Vec2 AreaMax() const { return areaMin_ + Vec2{static_cast<float>(width_), static_cast<float>(height_)} * pixel_; }

  // Paints colour over the inside of field, its edge anti-aliased over a pixel widened by softness units.
  void Fill(const sdf::Field& field, Color colour, float softness = 0);
  void Fill(const sdf::Field& field, const Paint& paint, float softness = 0);

  // Lays picture over this canvas with its top-left pixel at (x, y); pixels falling outside are left out.
  void DrawOver(const PixelCanvas& picture, int x, int y);

  // Straight-alpha colour of a pixel, row 0 at the top.
  Color At(int x, int y) const;
  // Straight-alpha RGBA bytes, top row first. Transparent pixels take their neighbours' colour so that
  // filtering a scaled texture does not darken its edges.
  std::vector<uint8_t> ToRgba8() const;

 private:
  Vec2 PointOf(int x, int y) const;

  int width_;
  int height_;
  Vec2 areaMin_;
  float pixel_;
  bool mirrored_;
  std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

}  // namespace gf
