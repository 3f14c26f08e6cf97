#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/math.h"

namespace gf {

// How a collider's local space maps into the frame of the body that carries it: scale, then rotation, then
// translation. The body's frame is its object's world position and rotation, without scale.
struct ShapeTransform {
  Vec2 translation;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};

  Vec2 Apply(Vec2 local) const;
  // A circle stays round: its radius follows the larger of the two scales.
  float ApplyToRadius(float radius) const;
};

// A simulated shape in the body's frame. Only shapes the physics engine accepts can be built: a convex
// polygon of 3 to 8 distinct corners with some area, an edge of some length, a circle of some radius.
struct ColliderGeometry {
  static constexpr int kMaxPolygonPoints = 8;
  enum class Kind { Circle, Polygon, Edge };

  Kind kind = Kind::Circle;
  std::array<Vec2, kMaxPolygonPoints> points{};  // circle: its centre; polygon: the hull, counter-clockwise
  int pointCount = 0;
  float radius = 0;

  bool operator==(const ColliderGeometry&) const = default;

  // Each returns none when the shape is too small, degenerate or not finite.
  static std::optional<ColliderGeometry> Circle(Vec2 center, float radius);
  // The convex hull of the points (at most kMaxPolygonPoints of them).
  static std::optional<ColliderGeometry> Polygon(std::span<const Vec2> points);
  // radius: the edge's thickness on each side; 0 (or less) keeps Box2D's skin.
  static std::optional<ColliderGeometry> Edge(Vec2 from, Vec2 to, float radius = 0);
};

}  // namespace gf
