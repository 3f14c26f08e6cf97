#pragma once

#include "engine/core/component.h"

namespace gf {

class SaveStore;
class SceneManager;

// A development build's button: wipes the saved game and starts the application again from its first scene.
class DebugDeleteSaveGame : public Component {
 public:
  // Borrowed services.
  SaveStore* saveStore = nullptr;
  SceneManager* sceneManager = nullptr;

  // Deletes every key through the current game controller's saveGame, then the save store's files, then loads
  // the scene at build index 0 (the splash), which starts the game afresh. Without a game controller only the
  // save store's files go (logged).
  void DeleteSaveGame();
};

}  // namespace gf
