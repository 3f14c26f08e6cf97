#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace gf {

class SceneManager;

// A button's way to change scene.
class GotoScene : public Component {
 public:
  SceneManager* sceneManager = nullptr;  // borrowed service

  // Loads the scene of that name in place of the current one (between frames); an unknown name is logged.
  void Goto(std::string_view scene);
};

}  // namespace gf
