#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the components that pay for time away and boost earnings.
void RegisterIdleComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
