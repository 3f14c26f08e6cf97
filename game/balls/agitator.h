#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class RigidBody;

// Nudges a body that has come to rest (a ball lying still on a shape): every frame in which its squared speed
// is at or below velocityThreshold, it adds a force of a random point inside the unit circle times
// boostStrength, and logs "[AGITATOR] Adding random velocity to <object>".
class Agitator : public Component {
 public:
  Ref<RigidBody> thisBody;
  // Compared with the squared speed (m^2/s^2).
  float velocityThreshold = 0.1f;
  // Newtons per unit of the random direction.
  float boostStrength = 0.1f;

 protected:
  void Update() override;
};

}  // namespace gf
