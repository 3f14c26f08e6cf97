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
#include "support/temp_folder.h"

namespace gf::test {

// The real game scene (data/scene.toml, or a scene text a test gives) on a real Box2D world, a real tween
// manager and a real save store in a temporary folder, with the default settings. The game controller's own
// restart sequence is not part of the board: Initialize runs the board's steps of it in their order.
class BoardTestScene {
 public:
  TempFolder folder;
  // Kept on the recording output, to assert the cues played.
  RecordingSoundOutput* soundOutput = nullptr;

  // saveFolder: where the store lives (a scene of an earlier "run" may share it); the scene's own temporary
  // folder when empty.
  explicit BoardTestScene(std::string_view sceneText = {}, std::filesystem::path saveFolder = {})
      : saveFolder_(saveFolder.empty() ? folder.Path() : std::move(saveFolder)) {
    SettingsLoadResult loaded = LoadDefaultGameSettings();
    EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
    settings = &scene.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*loaded.settings));
    auto output = std::make_unique<RecordingSoundOutput>();
    soundOutput = output.get();
    sound = std::make_unique<SoundManager>(std::move(output));
    sound->RegisterCue("GloopImpact");
    OpenStore();

    services.scene = &scene;
    services.saveStore = store.get();
    preferences = std::make_unique<PreferenceStore>(saveFolder_);
    services.preferenceStore = preferences.get();
    services.analytics = &analytics;
    services.sound = sound.get();
    services.physics = &physics;
    services.tweens = &tweens;
    services.random = &Random::Shared();

    RegisterGameComponentLoaders(loaders, services);

    const std::string text = sceneText.empty() ? std::string(*EmbeddedFile("scene.toml")) : std::string(sceneText);
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    loaded_ = data && loader.Build(*data, scene, errors);
    if (SceneObject* object = scene.FindByName("GameController")) controller = object->GetComponent<GameController>();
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

  GridController& Grid() { return *controller->GridController; }
  ShapeController& Shapes() { return *controller->ShapeController; }
  GridCell& Cell(int x, int y) {
    GridCell* cell = Grid().GetCell({static_cast<float>(x), static_cast<float>(y)});
    EXPECT_NE(cell, nullptr) << "no cell at (" << x << ", " << y << ")";
    return *cell;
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

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / FrameTime::kTickSeconds + 0.5);
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  // Ticks until done() or the time runs out; true when done() held.
  template <typename Done>
  bool RunUntil(Done done, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += FrameTime::kTickSeconds) {
      if (done()) return true;
      scene.Tick();
    }
    return done();
  }

  // Closes the store and opens the same file again, as the next start of the game does.
  void ReopenStore() {
    store.reset();
    OpenStore();
    services.saveStore = store.get();
    controller->services.saveStore = store.get();
  }

  // The scene's templates build through these loaders, so they live as long as the scene.
  ComponentLoaders loaders;
  Scene scene;
  PhysicsWorld physics{scene};
  TweenManager tweens{scene};
  AnalyticsRecorder analytics;
  std::unique_ptr<SoundManager> sound;
  std::unique_ptr<SaveStore> store;
  std::unique_ptr<PreferenceStore> preferences;
  GameServices services;
  GameSettings* settings = nullptr;
  GameController* controller = nullptr;
  DataErrors errors;

 private:
  void OpenStore() { store = std::make_unique<SaveStore>(saveFolder_); }

  std::filesystem::path saveFolder_;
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
