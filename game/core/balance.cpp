/*
 * Follows the controller to its UI controller's score; a missing link yields null.
 */
#include "game/core/balance.h"

#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"

namespace gf {

BigValueCounter* Balance(const GameController* controller) {
  return controller && controller->uiController ? controller->uiController->score : nullptr;
}

}  // namespace gf
