#pragma once

#include "game/core/game_services.h"
#include "game/scene/component_loaders.h"

namespace gf {

// Registers the loaders of the engine's renderers, camera, face, bodies and colliders (the UI elements and tweens
// have loaders of their own). Bodies and colliders are made in services.physics; a scene that names one of them
// while that service is missing is refused with an error naming the field. The services must outlive every scene
// built with these loaders.
void RegisterEngineComponentLoaders(ComponentLoaders& loaders, const GameServices& services = {});

}  // namespace gf
