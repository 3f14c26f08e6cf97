/*
 * Forwards a cue to the sound manager, testing both pointers on the way there.
 */
#include "game/core/play_sound.h"

#include "engine/services/sound_manager.h"
#include "game/core/game_controller.h"

namespace gf {

void PlaySound(const GameController* controller, std::string_view cue) {
  if (controller && controller->services.sound) controller->services.sound->PlaySound(cue);
}

}  // namespace gf
