/*
 * Maps a polygon's local corners, offset included, into the body's space and builds its collision
 * geometry from them.
 */
#include "engine/physics/polygon_collider.h"

#include <array>

namespace gf {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

std::optional<ColliderGeometry> PolygonCollider::BuildGeometry(const ShapeTransform& toBody) const {
  // The array below has kMaxPolygonPoints places, so a longer list would run past its end.
  if (points_.size() > ColliderGeometry::kMaxPolygonPoints) return std::nullopt;
  std::array<Vec2, ColliderGeometry::kMaxPolygonPoints> mapped{};
  for (size_t i = 0; i < points_.size(); ++i) mapped[i] = toBody.Apply(Offset() + points_[i]);
  return ColliderGeometry::Polygon(std::span<const Vec2>(mapped.data(), points_.size()));
}

}  // namespace gf
