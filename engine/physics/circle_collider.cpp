/*
 * Places a scaled circle in its carrying body's frame.
 */
#include "engine/physics/circle_collider.h"

namespace gf {

void CircleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  GeometryChanged();
}

std::optional<ColliderGeometry> CircleCollider::BuildGeometry(const ShapeTransform& toBody) const {
  // Scale {2, -3} turns radius 0.5 into 1.5.
  return ColliderGeometry::Circle(toBody.Apply(Offset()), toBody.ApplyToRadius(radius_));
}

}  // namespace gf
