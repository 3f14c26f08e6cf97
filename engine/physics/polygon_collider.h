#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace gf {

// A convex polygon of 3 to 8 corners in the object's local space (plus offset); a concave outline is
// replaced by its convex hull. More corners, or corners without area, leave the collider without a shape
// (and log it).
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(PhysicsWorld& world, std::vector<Vec2> points = {})
      : Collider(world), points_(std::move(points)) {}

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  std::optional<ColliderGeometry> BuildGeometry(const ShapeTransform& toBody) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace gf
