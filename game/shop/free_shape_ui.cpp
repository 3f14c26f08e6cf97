/*
 * Runs two countdowns in turn, and the end of each phase loads the timer of the other. A tap on
 * the bubble ends the claimable phase early, through the same path as its timer running out.
 */
#include "game/shop/free_shape_ui.h"

#include "engine/core/frame_time.h"
#include "engine/core/scene_object.h"
#include "game/board/shape_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

// Begins with the hidden phase, so a full cooldown passes before the first bubble.
void FreeShapeUI::Start() { ClaimableEnd(); }

void FreeShapeUI::Update() {
  if (isClaimable) {
    activeTimer -= Time().deltaTime;
    if (activeTimer < 0) ClaimableEnd();
  } else {
    cooldownTimer -= Time().deltaTime;
    if (cooldownTimer < 0) ClaimableStart();
  }
}

void FreeShapeUI::ClaimableStart() {
  activeTimer =
      gameController ? static_cast<float>(gameController->gameSettings().PurchaseSettings.FreeShapeDuration) : 0;
  isClaimable = true;
  if (SceneObject* bubble = visualRoot.Get()) bubble->SetActive(true);
}

void FreeShapeUI::ClaimableEnd() {
  cooldownTimer =
      gameController ? static_cast<float>(gameController->gameSettings().PurchaseSettings.FreeShapeCooldown) : 0;
  isClaimable = false;
  if (SceneObject* bubble = visualRoot.Get()) bubble->SetActive(false);
}

void FreeShapeUI::Claim() {
  if (!isClaimable) return;
  if (ShapeSpawner* spawner = gameController ? gameController->ShapeSpawner : nullptr) spawner->SpawnShape();
  // Clears the flag before a second press can arrive, so one bubble gives at most one shape.
  ClaimableEnd();
}

}  // namespace gf
