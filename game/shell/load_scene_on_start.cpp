/*
 * Hands SceneToLoad to the scene manager on Start, so both must be set by then; without a manager
 * nothing loads.
 */
#include "game/shell/load_scene_on_start.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace gf {

void LoadSceneOnStart::Start() {
  if (!sceneManager) {
    log::Error("LoadSceneOnStart on '{}' has no scene manager: '{}' is not loaded", Object().Name(), SceneToLoad);
    return;
  }
  sceneManager->LoadScene(SceneToLoad);
}

}  // namespace gf
