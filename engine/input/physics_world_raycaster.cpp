/*
 * Appends the owner of each collider found under the point, so an object with two colliders there
 * can appear twice.
 */
#include "engine/input/physics_world_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace gf {

void PhysicsWorldRaycaster::OverlapPoint(Vec2 worldPoint, std::vector<SceneObject*>& hits) {
  const int count = world_->OverlapPoint(worldPoint, filter, buffer_);
  for (int i = 0; i < count; ++i) hits.push_back(&buffer_[static_cast<size_t>(i)]->Object());
}

}  // namespace gf
