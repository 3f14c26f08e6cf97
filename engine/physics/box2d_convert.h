#pragma once

// Conversions between the engine's types and Box2D's; private to engine/physics.

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"

namespace gf {

class Collider;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline float ToRadians(float degrees) { return degrees * kDegToRad; }
inline float ToDegrees(float radians) { return radians / kDegToRad; }

inline b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

inline Collider* ColliderOf(const b2Fixture* fixture) {
  // Box2D 2.4 has no const accessor for user data.
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace gf

namespace gf {

// Box2D leaves bodies asleep when something they rest on moves or disappears; wake them so they fall.
inline void WakeTouching(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

}  // namespace gf
