/*
 * Setters that report a geometry change only when a value really differs, and the conversion of
 * both end points, offset included, into the body's space.
 */
#include "engine/physics/edge_collider.h"

namespace gf {

void EdgeCollider::SetPoints(Vec2 start, Vec2 end) {
  if (start == start_ && end == end_) return;
  start_ = start;
  end_ = end;
  GeometryChanged();
}

void EdgeCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  GeometryChanged();
}

std::optional<ColliderGeometry> EdgeCollider::BuildGeometry(const ShapeTransform& toBody) const {
  return ColliderGeometry::Edge(toBody.Apply(Offset() + start_), toBody.Apply(Offset() + end_), radius_);
}

}  // namespace gf
