#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/contact_filter.h"

class b2Body;
class b2Fixture;

namespace gf {

class IgnoredPairs;
class PhysicsWorld;
class RigidBody;

// A shape that takes part in the physics world, placed by its object's transform (position, rotation and
// lossy scale) and taking its tag and layer from that object. It belongs to the nearest RigidBody on its own
// object or above it; without one it is a static obstacle of its own. A trigger reports enter and exit to the
// components of both objects but does not push; a solid collider reports OnCollisionEnter when a contact begins.
// Disabling the component, or deactivating its object, takes the shape out of the world. Changes made here or
// to the transform apply at the next physics step (or query).
class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Restitution: 0 does not bounce, 1 keeps the whole speed (impacts slower than the world's threshold never bounce).
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  // Kilograms per square metre; a dynamic body's mass is the sum over its colliders.
  float Density() const { return density_; }
  void SetDensity(float density);
  // Shifts the shape in its object's local space.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  const std::string& Tag() const { return Object().Tag(); }
  int Layer() const { return Object().Layer(); }
  // The body this collider moves with; null when it is static on its own or not in the world.
  RigidBody* AttachedRigidBody() const { return body_; }
  // Ask the memory for what the world's look for moved colliders reads: this component, then its object. The
  // world's loops call them a few colliders ahead; they reach nothing.
  void PrefetchComponent() const;
  void PrefetchPose() const { Object().PrefetchTransform(); }
  // False while disabled, inactive, not yet placed by a step or query, or too small to simulate.
  bool HasShape() const { return fixture_ != nullptr; }
  // The world-space extent of the shape as of the last step or query; none without a shape.
  std::optional<Bounds> WorldBounds() const;
  // Whether the world point lies inside the shape (never for an edge).
  bool OverlapPoint(Vec2 worldPoint) const;
  // The colliders overlapping this one that pass the filter, at most results.size() of them; see
  // PhysicsWorld::OverlapCollider.
  int Overlap(const ContactFilter& filter, std::span<Collider*> results);

 protected:
  explicit Collider(PhysicsWorld& world);

  // The shape mapped into the frame of the body that carries it; none when it is too small or degenerate.
  // Offset() is already part of the caller's view: implementations apply offset themselves.
  virtual std::optional<ColliderGeometry> BuildGeometry(const ShapeTransform& toBody) const = 0;
  // Subclasses call this when a field that shapes the geometry changes.
  void GeometryChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class IgnoredPairs;
  friend class PhysicsWorld;
  friend class RigidBody;

  Ref<PhysicsWorld> world_;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider that has no RigidBody above it
  RigidBody* body_ = nullptr;
  ColliderGeometry geometry_;                   // what the fixture holds now
  uint64_t seenTransformVersion_ = UINT64_MAX;  // the object's transform version the shape was placed for
  size_t worldIndex_ = SIZE_MAX;                // position in the world's list while enabled
  bool rebuildQueued_ = false;
  std::vector<Collider*> ignored_;  // colliders this one never touches; kept symmetric, cleared on destruction

  bool isTrigger_ = false;
  float bounciness_ = 0;
  float friction_ = 0.4f;
  float density_ = 1;
  Vec2 offset_;
};

}  // namespace gf
