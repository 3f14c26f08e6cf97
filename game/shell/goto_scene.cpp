/*
 * Passes a scene name to the borrowed scene manager, or logs an error and stays in the current
 * scene.
 */
#include "game/shell/goto_scene.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace gf {

void GotoScene::Goto(std::string_view scene) {
  if (!sceneManager) {
    log::Error("GotoScene on '{}' has no scene manager: '{}' is not loaded", Object().Name(), scene);
    return;
  }
  sceneManager->LoadScene(scene);
}

}  // namespace gf
