/*
 * Builds one scene's services; declaration order ensures physics exists before the raycaster takes
 * it.
 */
#include "game/core/scene_services.h"

#include "engine/core/scene.h"

namespace gf {

SceneServices::SceneServices(Scene& scene)
    : physics(scene), tweens(scene), raycaster(physics), input(scene), backKey(scene.Time()) {
  input.SetWorldRaycaster(&raycaster);
}

}  // namespace gf
