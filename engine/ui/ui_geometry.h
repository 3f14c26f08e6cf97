#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/math.h"

namespace gf {

// Component-wise product, for anchors and pivots that weigh a size.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// An axis-aligned rectangle: its lower-left corner and its size (y grows upwards in canvas space and
// downwards in screen space; the rectangle does not care).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included, so a point on the border of two touching elements hits both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;

  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersection(const Rect& a, const Rect& b);
};

// A 2D affine map: p -> origin + axisX * p.x + axisY * p.y. Maps an element's local space to its canvas
// or to the screen; a negative determinant (the screen's y-down flip) is allowed.
struct Affine2 {
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  Vec2 origin;

  constexpr Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return axisX * v.x + axisY * v.y; }
  // This map followed by outer: outer(this(p)).
  constexpr Affine2 Then(const Affine2& outer) const {
    return {outer.ApplyVector(axisX), outer.ApplyVector(axisY), outer.Apply(origin)};
  }
  // The local point that maps to p; none when the map collapses (a zero scale).
  std::optional<Vec2> Inverse(Vec2 p) const;
  // Translation, then rotation (degrees, counter-clockwise) and scale about the translated origin.
  static Affine2 TranslateRotateScale(Vec2 translation, float degrees, Vec2 scale);
  // The four corners of a local rectangle, counter-clockwise in local space from its minimum corner.
  std::array<Vec2, 4> Corners(const Rect& local) const;
  // The axis-aligned bounds of a mapped local rectangle.
  Rect Bounds(const Rect& local) const;
};

}  // namespace gf
