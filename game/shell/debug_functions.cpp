/*
 * Reaches the ad controller through the current game controller and opens its console.
 */
#include "game/shell/debug_functions.h"

#include "engine/core/log.h"
#include "game/ads/mediated_ad_controller.h"
#include "game/core/game_controller.h"

namespace gf {

void DebugFunctions::OpenAdMediationScreen() {
  GameController* controller = BaseGameController::gameController;
  // No game controller, a null ad controller and one of another type all give null here.
  auto* mediated = controller ? dynamic_cast<MediatedAdController*>(controller->adController) : nullptr;
  if (!mediated) {
    log::Info("DebugFunctions: the game's ad controller is not the mediated one; no test screen to open");
    return;
  }
  mediated->OpenConsole();
}

}  // namespace gf
