#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the component types of the game's scene file: the engine's (UI elements and tweens included), the
// board's, the balls', the wave loop's, the advertising ones, the player's hands (merging, selling, the spawner),
// the shop's, and "GameController" (settings: the object carrying the GameSettings; GameCamera, debugSkipTutorial,
// enableWallSpawner, stringYes), which is handed the services. The game's components register themselves with the
// controller from their own loaders. The loaders and the services must outlive every scene built with them
// (templates build through the loaders whenever they are instantiated).
void RegisterGameComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
