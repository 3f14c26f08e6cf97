/*
 * Builds a scene from TOML text for the shell tests. The constructor makes the services and
 * registers the engine, UI and shell loaders, so that Load can turn a text into objects; a test
 * then picks out components with Get and advances frames with Ticks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/back_key.h"
#include "engine/scene_data/engine_component_loaders.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/scene_data/ui_component_loaders.h"
#include "game/core/game_services.h"
#include "game/core/scene_services.h"
#include "game/shell/shell_component_loaders.h"

namespace gf::test {

// A scene built from shell data through the real loaders, with a scene manager and the scene's own services
// (the back key among them).
struct ShellWorld {
  SceneManager scenes{{"Splash", "MainGame"}};
  ComponentLoaders loaders;
  Scene scene;
  // Declared after scene, which it is built on, and before backKey, which refers into it.
  SceneServices stepped{scene};
  BackKey& backKey = stepped.backKey;
  DataErrors errors;

  ShellWorld() {
    const GameServices services = MakeGameServices(scene, stepped, nullptr, {.scenes = &scenes});
    RegisterEngineComponentLoaders(loaders);
    RegisterUiComponentLoaders(loaders);
    RegisterShellComponentLoaders(loaders, services);
  }

  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "shell.toml", errors);
    // A failed parse skips the build and gives false.
    return data && loader.Build(*data, scene, errors);
  }
  template <typename T>
  T* Get(std::string_view name) {
    // A missing object and a missing component both give null.
    SceneObject* object = scene.FindByName(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) scene.Tick();
  }
};

struct ShellScene : ::testing::Test, ShellWorld {};

}  // namespace gf::test
