#pragma once

#include "engine/core/component.h"

namespace gf {

// A trigger zone below the field: a ball whose collider (tagged "BallCollider") enters it is destroyed
// destroyAfterSeconds later, moving and colliding until then. Other colliders are ignored. Sits on the object
// of the trigger collider.
class KillTrigger : public Component {
 public:
  float destroyAfterSeconds = 1;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace gf
