#include "game/balls/agitator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace gf {

namespace {
// Uniform over the unit disc: the square root keeps the density even from the centre out.
Vec2 InsideUnitCircle(Random& random) {
  const float radius = std::sqrt(random.Range(0.f, 1.f));
  const float degrees = random.Range(0.f, 360.f);
  return Rotate({radius, 0}, degrees);
}
}  // namespace

void Agitator::Update() {
  RigidBody* body = thisBody.Get();
  if (!body) return;
  const Vec2 velocity = body->Velocity();
  if (velocity.Dot(velocity) > velocityThreshold) return;
  body->AddForce(InsideUnitCircle(Random::Shared()) * boostStrength);
  log::Info("[AGITATOR] Adding random velocity to {}", Object().Name());
}

}  // namespace gf
