#pragma once

#include "engine/physics/collider.h"

namespace gf {

// A two-sided segment between two points of the object's local space (plus offset): a screen edge, a wall.
// An edge has no area, so it never contains a point and gives a dynamic body no mass.
class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(PhysicsWorld& world, Vec2 start = {-0.5f, 0}, Vec2 end = {0.5f, 0})
      : Collider(world), start_(start), end_(end) {}

  Vec2 Start() const { return start_; }
  Vec2 End() const { return end_; }
  void SetPoints(Vec2 start, Vec2 end);
  // The edge's thickness on each side (world units): a ball stops this far from the line, so a wall drawn as a
  // bar of twice this width is met at its surface. 0: Box2D's thin skin.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::optional<ColliderGeometry> BuildGeometry(const ShapeTransform& toBody) const override;

 private:
  Vec2 start_;
  Vec2 end_;
  float radius_ = 0;
};

}  // namespace gf
