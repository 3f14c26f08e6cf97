#pragma once

#include "engine/physics/collider.h"

namespace gf {

// An axis-aligned rectangle of the object's local space (plus offset), turning and scaling with the object.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(PhysicsWorld& world, Vec2 size = {1, 1}) : Collider(world), size_(size) {}

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  std::optional<ColliderGeometry> BuildGeometry(const ShapeTransform& toBody) const override;

 private:
  Vec2 size_;
};

}  // namespace gf
