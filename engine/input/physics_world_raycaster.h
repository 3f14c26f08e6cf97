#pragma once

#include <array>

#include "engine/input/world_raycaster.h"
#include "engine/physics/contact_filter.h"

namespace gf {

class Collider;
class PhysicsWorld;

// Hit tests the world through the physics world's colliders: an object is under the pointer when one of its
// enabled colliders (triggers included, unless the filter leaves them out) contains the point.
class PhysicsWorldRaycaster final : public IWorldRaycaster {
 public:
  // world must outlive this.
  explicit PhysicsWorldRaycaster(PhysicsWorld& world) : world_(&world) {}

  // Which colliders the pointer can hit.
  ContactFilter filter;

  // Reports at most kMaxHits colliders' objects; a point under more than that is not a board this game has.
  void OverlapPoint(Vec2 worldPoint, std::vector<SceneObject*>& hits) override;

  static constexpr size_t kMaxHits = 64;

 private:
  PhysicsWorld* world_;
  std::array<Collider*, kMaxHits> buffer_{};
};

}  // namespace gf
