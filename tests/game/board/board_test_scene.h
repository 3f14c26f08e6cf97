#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "game/balls/ball.h"
#include "game/balls/screen_edge_collider.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/settings_loader.h"
#include "game/scene/game_component_loaders.h"
#include "support/headless_game.h"

namespace gf::test {

// The real game scene (data/scene.toml, or a scene text a test gives) on a real Box2D world, a real tween
// manager and a real save store in a temporary folder, with the default settings; no clock and no ad network.
// The game controller's own restart sequence is not part of the board: Initialize runs the board's steps of it in
// their order.
class BoardTestScene : public HeadlessGame {
 public:
  // saveFolder: where the store lives (a scene of an earlier "run" may share it); the scene's own temporary
  // folder when empty.
  explicit BoardTestScene(std::string_view sceneText = {}, const std::filesystem::path& saveFolder = {})
      : HeadlessGame(saveFolder, DefaultSettings(), {"GloopImpact"}) {
    loaded_ = Build(sceneText);
  }

  bool Loaded() const { return loaded_; }

  // The board's part of the restart sequence: the grid, the shapes (loaded from the store), the screen edges,
  // then the cells of the wave.
  void Initialize(int wave = 1) {
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GridController, nullptr);
    ASSERT_NE(controller->ShapeController, nullptr);
    controller->GridController->Initialize(*controller);
    controller->ShapeController->Initialize(*controller);
    if (controller->ScreenCollider) controller->ScreenCollider->Initialize(*controller);
    controller->GridController->ProcessCells(wave);
    controller->StartGame();
  }

  // A ball from the template at the world position, initialised as the wave spawner does it.
  Ball& SpawnBall(Vec2 position, int health = 3, float scale = 1, int wave = 1,
                  std::string_view templateName = "Ball") {
    SceneObject* made = scene.Instantiate(templateName);
    EXPECT_NE(made, nullptr);
    made->SetPosition({position});
    Ball& ball = *made->GetComponent<Ball>();
    ball.Initialize(*controller);
    ball.SetOptions(health, scale, wave);
    return ball;
  }

 private:
  bool loaded_ = false;
};

// Records every credited strike through the controller's PointsAdded event.
struct PointsLog {
  struct Entry {
    int wave;
    int points;
  };
  std::vector<Entry> entries;
  Connection connection;

  explicit PointsLog(GameController& controller)
      : connection(controller.PointsAdded.Subscribe([this](int wave, int points) {
          entries.push_back({wave, points});
        })) {}
  int Total() const {
    int total = 0;
    for (const Entry& entry : entries) total += entry.points;
    return total;
  }
};

}  // namespace gf::test
