#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

class PhysicsWorld;

// Registers the loaders of the engine's renderers, camera, face, bodies and colliders (the UI elements and tweens
// have loaders of their own). Bodies and colliders are made in physics; a scene that names one of them while
// there is no physics world is refused with an error naming the field. The world must outlive every scene built
// with these loaders.
void RegisterEngineComponentLoaders(ComponentLoaders& loaders, PhysicsWorld* physics = nullptr);

}  // namespace gf
