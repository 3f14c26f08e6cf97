#include "game/idle/idle_component_loaders.h"

namespace gf {

void RegisterIdleComponentLoaders(ComponentLoaders& /*loaders*/, const GameServices& /*services*/) {}

}  // namespace gf
