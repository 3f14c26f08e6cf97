#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the components behind the player's hands on the board:
//   "MergeController"  gameController
//   "SellController"   gameController, shapeTarget, visualRoot (objects), sellAnimation (an object with a
//                      TweenAnimation: when it completes, the zone closes)
//   "ShapeSpawner"     gameController
// Each registers with the game controller at its step of the restart sequence. The sell zone tweens through
// services.tweens; the services must outlive every scene built with these loaders.
void RegisterHandsComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
