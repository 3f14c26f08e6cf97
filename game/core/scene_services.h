#pragma once

#include "engine/input/back_key.h"
#include "engine/input/physics_world_raycaster.h"
#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_manager.h"

namespace gf {

class Scene;

// The services that step with one scene, owned by whoever runs it (the game session, a test's headless game,
// a benchmark). Declare them after the scene they serve, so that they go before it. The pointer input sees the
// world through the physics world; its camera is the owner's to set once the scene is built.
struct SceneServices {
  explicit SceneServices(Scene& scene);
  SceneServices(const SceneServices&) = delete;
  SceneServices& operator=(const SceneServices&) = delete;

  PhysicsWorld physics;
  TweenManager tweens;
  PhysicsWorldRaycaster raycaster;
  PointerInput input;
  TextInput textInput{input};
  BackKey backKey;
};

}  // namespace gf
