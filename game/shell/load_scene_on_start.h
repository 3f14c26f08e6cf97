#pragma once

#include <string>

#include "engine/core/component.h"

namespace gf {

class SceneManager;

// Asks for the scene SceneToLoad as soon as it starts, replacing the current scene (the splash scene's way to
// open the game).
class LoadSceneOnStart : public Component {
 public:
  std::string SceneToLoad;
  SceneManager* sceneManager = nullptr;  // borrowed service

 protected:
  void Start() override;
};

}  // namespace gf
