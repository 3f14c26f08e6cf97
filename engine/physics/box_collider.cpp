/*
 * Maps a rectangle's corners into the carrying body's frame; resizing only marks the geometry
 * stale for the next sync.
 */
#include "engine/physics/box_collider.h"

#include <array>

namespace gf {

void BoxCollider::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  GeometryChanged();
}

std::optional<ColliderGeometry> BoxCollider::BuildGeometry(const ShapeTransform& toBody) const {
  const Vec2 half = size_ / 2;
  const Vec2 c = Offset();
  const std::array<Vec2, 4> corners{toBody.Apply(c + Vec2{-half.x, -half.y}), toBody.Apply(c + Vec2{half.x, -half.y}),
                                    toBody.Apply(c + Vec2{half.x, half.y}), toBody.Apply(c + Vec2{-half.x, half.y})};
  // The hull step restores counter-clockwise order when a negative scale mirrors the corners.
  return ColliderGeometry::Polygon(corners);
}

}  // namespace gf
