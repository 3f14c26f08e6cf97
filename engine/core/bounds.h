#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace gf {

// An axis-aligned box in world space (y up): a camera's view, a collider's extent.
struct Bounds {
  Vec2 min;
  Vec2 max;

  static constexpr Bounds FromCenterSize(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  constexpr Vec2 Size() const { return max - min; }
  // Half the size.
  constexpr Vec2 Extents() const { return (max - min) / 2; }
  constexpr float Width() const { return max.x - min.x; }
  constexpr float Height() const { return max.y - min.y; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // True when the boxes share at least a point (touching edges count).
  constexpr bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // Grows the box to hold p.
  constexpr void Encapsulate(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace gf
