#pragma once

#include "engine/physics/collider.h"

namespace gf {

// A circle centred on the object (plus offset); its radius scales with the larger of the object's x and y scale.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(PhysicsWorld& world, float radius = 0.5f) : Collider(world), radius_(radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::optional<ColliderGeometry> BuildGeometry(const ShapeTransform& toBody) const override;

 private:
  float radius_;
};

}  // namespace gf
