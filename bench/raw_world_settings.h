#pragma once

#include <box2d/box2d.h>

#include "engine/physics/physics_settings.h"

namespace gf::bench {

// A bare Box2D world tuned as the engine's world it is compared with: the same gravity, sleeping and continuous
// collision, stepped with the same step and iterations. Box2D's own defaults (continuous collision on) would
// make the bare world do work the game's world has been told to skip.
struct RawWorldSettings {
  PhysicsSettings settings;

  // Applies the world-wide settings; call before stepping.
  void Configure(b2World& world) const {
    world.SetGravity({settings.gravity.x, settings.gravity.y});
    world.SetAllowSleeping(settings.allowSleeping);
    world.SetContinuousPhysics(settings.continuousCollision);
  }
  // The per-fixture part, as the engine's world fills each fixture it makes.
  void Configure(b2FixtureDef& fixture) const { fixture.restitutionThreshold = settings.restitutionThreshold; }
  void Step(b2World& world) const {
    world.Step(settings.fixedTimeStep, settings.velocityIterations, settings.positionIterations);
  }
};

}  // namespace gf::bench
