#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class b2Body;

namespace gf {

class Collider;
class PhysicsWorld;

enum class BodyType {
  Dynamic,    // moved by gravity, forces and contacts
  Kinematic,  // moved by its velocity or by code; pushes dynamic bodies, is not pushed
  Static,     // moved only by code
};

// How a RigidBody starts.
struct RigidBodyDef {
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1;
  Vec2 velocity;              // metres per second
  float angularVelocity = 0;  // degrees per second, counter-clockwise
  float linearDamping = 0;
  float angularDamping = 0;
  bool fixedRotation = false;
  bool continuous = false;  // sweeps against other moving bodies too (fast, small bodies)
  bool allowSleep = true;
};

// Puts its object into the physics world as one body made of the colliders on the object and below it (down
// to the next RigidBody). A body that moves in the simulation writes its position and rotation back to its
// object after each step; moving the object by code teleports the body before the next step (a dynamic body
// keeps its velocity). Disabling the component or deactivating the object takes the body out of the world
// until it is enabled again; destroying it removes the body and leaves its colliders static.
class RigidBody final : public Component {
 public:
  explicit RigidBody(PhysicsWorld& world, RigidBodyDef def = {});
  ~RigidBody() override;

  BodyType Type() const { return def_.type; }
  void SetType(BodyType type);
  float GravityScale() const { return def_.gravityScale; }
  void SetGravityScale(float scale);
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Newtons at the centre of mass, acting through the next step; wakes the body. Ignored before the body
  // exists (the object has never been active) and for bodies that are not dynamic.
  void AddForce(Vec2 force);
  // Newton-seconds at the centre of mass: changes the velocity at once by impulse / mass.
  void AddImpulse(Vec2 impulse);
  // Kilograms: the colliders' areas times their densities; 0 for a body that is not dynamic.
  float Mass() const;
  // The body's position as the simulation has it (the object's after each step).
  Vec2 Position() const;
  bool IsAwake() const;
  void WakeUp();
  const std::vector<Collider*>& AttachedColliders() const { return attached_; }
  // Ask the memory for what following the object and writing back to it read: first this component, then, once
  // it has arrived, its object's transform and its Box2D body. The world's loops over hundreds of bodies call
  // them a few bodies ahead; they reach nothing.
  void PrefetchComponent() const;
  void PrefetchPose() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  // Teleports the body when code has moved the object since the body last saw it.
  void FollowObject();
  // Writes a moved body's pose back to the object.
  void WriteBackToObject();
  void PlaceAtObject();

  Ref<PhysicsWorld> world_;
  RigidBodyDef def_;
  b2Body* body_ = nullptr;
  std::vector<Collider*> attached_;
  uint64_t seenTransformVersion_ = UINT64_MAX;
  size_t worldIndex_ = SIZE_MAX;
  Vec2 writtenPosition_;
  float writtenAngle_ = 0;  // radians
};

}  // namespace gf
