#pragma once

#include "engine/core/math.h"

namespace gf {

// Tuning of one physics world, filled from the scene's data; the defaults suit world units of metres.
struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  // The world always advances in steps of this many seconds of scaled game time.
  float fixedTimeStep = 1.f / 60.f;
  int velocityIterations = 8;
  int positionIterations = 3;
  // A slow frame runs at most this many steps; the rest of its time is dropped rather than piling up.
  int maxStepsPerFrame = 3;
  // Impacts slower than this (metres per second) do not bounce, whatever the bounciness.
  float restitutionThreshold = 1.f;
  bool allowSleeping = true;
  // Sweeps dynamic bodies against static and kinematic ones so that nothing fast passes through a thin wall.
  // It costs a time-of-impact search per touching pair every step; a world whose bodies never move more than
  // their own radius in a step can turn it off.
  bool continuousCollision = true;
};

}  // namespace gf
