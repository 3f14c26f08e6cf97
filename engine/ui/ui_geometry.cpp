/*
 * Implements rectangle overlap and the affine map's inversion, construction and bounds, which the
 * UI layout and hit testing build on.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>

namespace gf {

Rect Rect::Intersection(const Rect& a, const Rect& b) {
  const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vec2 max{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
  // Spans 0 to 10 and 20 to 30 give min 20 and max 10, which would otherwise become a width of
  // -10.
  if (max.x < min.x || max.y < min.y) return {min.x, min.y, 0, 0};
  return FromMinMax(min, max);
}

std::optional<Vec2> Affine2::Inverse(Vec2 p) const {
  const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
  // A zero scale on either axis makes the determinant 0, and the division below needs it non-zero.
  if (std::abs(determinant) < 1e-12f) return std::nullopt;
  const Vec2 d = p - origin;
  return Vec2{(d.x * axisY.y - axisY.x * d.y) / determinant, (axisX.x * d.y - d.x * axisX.y) / determinant};
}

Affine2 Affine2::TranslateRotateScale(Vec2 translation, float degrees, Vec2 scale) {
  return {Rotate({scale.x, 0}, degrees), Rotate({0, scale.y}, degrees), translation};
}

std::array<Vec2, 4> Affine2::Corners(const Rect& local) const {
  return {Apply(local.Min()), Apply({local.x + local.width, local.y}), Apply(local.Max()),
          Apply({local.x, local.y + local.height})};
}

Rect Affine2::Bounds(const Rect& local) const {
  const auto corners = Corners(local);
  // Starting from a real corner matters: starting from zero would stretch the bounds of a distant
  // rectangle to the origin.
  Vec2 min = corners[0];
  Vec2 max = corners[0];
  for (const Vec2& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  return Rect::FromMinMax(min, max);
}

}  // namespace gf
