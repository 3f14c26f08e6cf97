#pragma once

#include <string_view>

namespace gf {

class GameController;

// Plays a sound cue through the controller's sound manager; nothing without a controller or a sound manager
// (a headless run may have none).
void PlaySound(const GameController* controller, std::string_view cue);

}  // namespace gf
