/*
 * Wipes the saved game in two steps, the controller's keys and then the store's files, before
 * loading scene 0. Each step has its own check, so a missing service skips only that step.
 */
#include "game/shell/debug_delete_save_game.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/persistence/save_controller.h"

namespace gf {

void DebugDeleteSaveGame::DeleteSaveGame() {
  GameController* controller = BaseGameController::gameController;
  if (controller && controller->saveGame)
    controller->saveGame->DeleteAll();
  else
    log::Error("DebugDeleteSaveGame: no game controller with a saveGame; only the save files are deleted");
  if (saveStore) saveStore->DeleteSaveFolder();
  if (sceneManager) sceneManager->LoadScene(0);
}

}  // namespace gf
