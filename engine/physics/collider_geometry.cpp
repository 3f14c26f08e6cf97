#include "engine/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

namespace gf {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float LengthSquared(Vec2 v) { return v.x * v.x + v.y * v.y; }

// Smaller than this is not worth simulating (and would trip the physics engine's own assertions).
constexpr float kMinLength = b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
// The physics engine merges corners closer than this; the hull below does the same so both agree.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

}  // namespace

Vec2 ShapeTransform::Apply(Vec2 local) const {
  return translation + Rotate({local.x * scale.x, local.y * scale.y}, rotation);
}

float ShapeTransform::ApplyToRadius(float radius) const {
  return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

std::optional<ColliderGeometry> ColliderGeometry::Circle(Vec2 center, float radius) {
  if (!Finite(center) || !std::isfinite(radius) || radius < kMinLength) return std::nullopt;
  ColliderGeometry geometry;
  geometry.kind = Kind::Circle;
  geometry.points[0] = center;
  geometry.pointCount = 1;
  geometry.radius = radius;
  return geometry;
}

std::optional<ColliderGeometry> ColliderGeometry::Edge(Vec2 from, Vec2 to, float radius) {
  if (!Finite(from) || !Finite(to) || LengthSquared(to - from) < kMinLength * kMinLength) return std::nullopt;
  if (!std::isfinite(radius)) return std::nullopt;
  ColliderGeometry geometry;
  geometry.kind = Kind::Edge;
  geometry.radius = std::max(radius, 0.f);
  geometry.points[0] = from;
  geometry.points[1] = to;
  geometry.pointCount = 2;
  return geometry;
}

std::optional<ColliderGeometry> ColliderGeometry::Polygon(std::span<const Vec2> input) {
  if (input.size() < 3 || input.size() > kMaxPolygonPoints) return std::nullopt;
  std::array<Vec2, kMaxPolygonPoints> unique{};
  int n = 0;
  for (Vec2 p : input) {
    if (!Finite(p)) return std::nullopt;
    const bool welded = std::any_of(unique.begin(), unique.begin() + n,
                                    [&](Vec2 q) { return LengthSquared(p - q) < kWeldDistance * kWeldDistance; });
    if (!welded) unique[n++] = p;
  }
  if (n < 3) return std::nullopt;

  // Gift wrapping from the rightmost point, the way the physics engine builds its own hull, so that a hull
  // accepted here is never rejected there.
  int start = 0;
  for (int i = 1; i < n; ++i)
    if (unique[i].x > unique[start].x || (unique[i].x == unique[start].x && unique[i].y < unique[start].y)) start = i;
  std::array<int, kMaxPolygonPoints> hull{};
  int m = 0;
  int current = start;
  while (true) {
    if (m == n) return std::nullopt;  // cannot happen with finite points; guards the loop all the same
    hull[m] = current;
    int next = 0;
    for (int j = 1; j < n; ++j) {
      if (next == current) {
        next = j;
        continue;
      }
      const Vec2 r = unique[next] - unique[hull[m]];
      const Vec2 v = unique[j] - unique[hull[m]];
      const float c = Cross(r, v);
      if (c < 0 || (c == 0 && LengthSquared(v) > LengthSquared(r))) next = j;
    }
    ++m;
    current = next;
    if (next == start) break;
  }
  if (m < 3) return std::nullopt;

  ColliderGeometry geometry;
  geometry.kind = Kind::Polygon;
  float twiceArea = 0;
  for (int i = 0; i < m; ++i) {
    geometry.points[i] = unique[hull[i]];
    twiceArea += Cross(unique[hull[i]], unique[hull[(i + 1) % m]]);
  }
  if (twiceArea < 2 * kMinArea) return std::nullopt;
  geometry.pointCount = m;
  return geometry;
}

}  // namespace gf
