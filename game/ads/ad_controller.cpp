/*
 * Raises onAudio around an ad's sound, checking the controller pointer before its sound service.
 */
#include "game/ads/ad_controller.h"

#include "game/core/game_controller.h"

namespace gf {

void IAdController::AudioStarting() {
  if (gameController() && gameController()->services.sound) onAudio.Invoke(true);
}

void IAdController::AudioFinished() {
  if (gameController() && gameController()->services.sound) onAudio.Invoke(false);
}

}  // namespace gf
