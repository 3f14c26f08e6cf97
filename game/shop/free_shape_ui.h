#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class GameController;
class SceneObject;

// A bubble that comes up from time to time and gives a free rank-0 shape when tapped: hidden for
// FreeShapeCooldown seconds, then claimable for FreeShapeDuration seconds (PurchaseSettings), on scaled frame
// time. Nothing of it is saved: a restart begins a new cooldown.
class FreeShapeUI : public Component {
 public:
  GameController* gameController = nullptr;
  // The bubble, which the player presses to claim.
  Ref<SceneObject> visualRoot;
  bool isClaimable = false;
  float activeTimer = 0;
  float cooldownTimer = 0;

  // While claimable: a rank-0 shape on the first free cell (if any), and the bubble goes.
  void Claim();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ClaimableStart();
  void ClaimableEnd();
};

}  // namespace gf
