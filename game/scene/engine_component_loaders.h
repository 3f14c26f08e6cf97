#pragma once

#include "game/scene/component_loaders.h"

namespace gf {

// Registers the loaders of the engine's own components (renderers, colliders, tweens, UI elements).
void RegisterEngineComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
