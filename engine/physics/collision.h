#pragma once

#include <array>

#include "engine/core/math.h"

namespace gf {

class Collider;
class RigidBody;

// One contact that began, as the receiving object sees it (the names follow the usual engine convention):
// `collider` is the collider it struck, `otherCollider` its own. The pointers stay valid for the rest of the
// frame (destruction is deferred), but store a Ref to keep one longer.
struct Collision {
  Collider* collider = nullptr;         // the struck collider (the other object's)
  Collider* otherCollider = nullptr;    // the receiver's own collider
  RigidBody* rigidbody = nullptr;       // the struck collider's body; null for a collider without one
  RigidBody* otherRigidbody = nullptr;  // the receiver's body; null for a collider without one
  // The struck body's velocity minus the receiver's, just before the impact (metres per second): a ball
  // falling at 5 m/s onto the ground sees (0, 5).
  Vec2 relativeVelocity;
  // Unit normal pointing out of the struck collider toward the receiver.
  Vec2 normal;
  std::array<Vec2, 2> points{};  // world contact points; pointCount of them are used
  int pointCount = 0;
};

}  // namespace gf
