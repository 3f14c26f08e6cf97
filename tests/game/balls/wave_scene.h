#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/date_time.h"
#include "engine/services/manual_clock.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/ad_loader_ui.h"
#include "game/ads/mediated_ad_controller.h"
#include "game/balls/average_score_counter.h"
#include "game/balls/ball.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/ball_emitter_animator.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/frenzy_button_ui.h"
#include "game/balls/score_per_second_ui.h"
#include "game/balls/screen_edge_collider.h"
#include "game/balls/wall_controller.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/settings_loader.h"
#include "game/scene/game_component_loaders.h"
#include "support/headless_game.h"
#include "support/pinned_tuning.h"
#include "support/read_file.h"
#include "support/tutorial_save.h"

namespace gf::test {

// The small scene of the wave tests, wave_scene.toml beside this file (its header says what it holds), read
// from the source tree; empty, with a failure, when the file cannot be read.
inline std::string WaveSceneText() {
  const std::filesystem::path path = std::filesystem::path(GLOOPFALL_SOURCE_DIR) / "tests/game/balls/wave_scene.toml";
  std::string text = ReadFile(path);
  EXPECT_FALSE(text.empty()) << path << " cannot be read";
  return text;
}

// The wave loop in a real scene: the save and preference stores on a fresh folder, a trusted clock, the Box2D
// world, tweens, sounds, analytics and a scripted ad network, the default tuning, and a scene built through the
// scene loader: the small one of wave_scene.toml, or the game's own (data/scene.toml) with an empty text. Tests adjust
// `settings` and the save before Initialize, whose first tick starts the controller: its restart sequence initialises
// every component it holds, in its order, and resumes the saved wave.
struct WaveScene : HeadlessGame {
  ManualClock clock{*DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z")};
  std::unique_ptr<ScriptedAdNetwork> network = std::make_unique<ScriptedAdNetwork>(scene);

  BallWaveSpawner* spawner = nullptr;
  BallEmitter* emitter = nullptr;
  BallEmitterAnimator* animator = nullptr;
  AverageScoreCounter* counter = nullptr;
  ScorePerSecondUI* bar = nullptr;
  WallController* walls = nullptr;
  FrenzyButtonUI* frenzyButton = nullptr;
  ShapeController* shapes = nullptr;
  GridController* grid = nullptr;
  AdLoaderUI* adLoader = nullptr;

  // A game on its own fresh save, or on saveFolder (a game reopened on an earlier one's save), in the small scene
  // (none given), or in the scene text given: the game's own with an empty one.
  explicit WaveScene(const std::filesystem::path& saveFolder = {},
                     std::optional<std::string_view> sceneText = std::nullopt)
      : HeadlessGame(saveFolder, PinnedPacingSettings(), {"TurretShot", "TurretFrenzy", "Kickstart"}) {
    SavePastTutorial(*store);
    BuildWaves(sceneText ? std::string(*sceneText) : WaveSceneText());
  }

  void BuildWaves(const std::string& sceneText) {
    // The small scene has two ranks of shape; the game's own scene, all of them.
    if (!sceneText.empty()) settings.shapeRankTemplates = {ObjectTemplate{"Shape0"}, ObjectTemplate{"Shape1"}};
    ASSERT_TRUE(Build(sceneText, {.adNetwork = network.get(), .clock = &clock})) << errors.Text();
    spawner = controller->BallWaveSpawner;
    emitter = controller->BallEmitter;
    counter = controller->AverageScoreCounter;
    bar = controller->ScorePerSecondUI;
    walls = controller->WallController;
    shapes = controller->ShapeController;
    grid = controller->GridController;
    adLoader = controller->AdLoaderUI;
    animator = emitter->animator.Get();
    frenzyButton = scene.FindByName("FrenzyButtonUI")->GetComponent<FrenzyButtonUI>();
  }

  // The first tick: the controller starts and runs its restart sequence, so the saved wave resumes.
  void Initialize(bool withWalls = false) {
    controller->enableWallSpawner = withWalls;
    Tick();
    ASSERT_TRUE(controller->IsRunning()) << "the restart sequence ran";
  }

  // Fixed delays instead of drawn ones, so a wave's timing is known.
  void FixDelays(float start, float spawn, float end) {
    BallSpawnSettingsGroup& delays = settings.WaveSettings.BallSpawnSettings;
    delays.StartDelaySeconds = {start, start};
    delays.SpawnDelaySeconds = {spawn, spawn};
    delays.EndDelaySeconds = {end, end};
  }
  // Every strike of the current wave counts this many points: enough to complete any wave at once.
  void CompleteWave() { controller->AddPoints(spawner->CurrentWave(), 1'000'000); }
  size_t Shots() const { return sounds->CountOf("TurretShot"); }

  void TickSeconds(double seconds) { Run(seconds); }
  // Ticks until the condition holds, for at most maxSeconds; true when it held.
  template <typename Condition>
  bool TickUntil(Condition condition, double maxSeconds) {
    return RunUntil(condition, maxSeconds);
  }

  int BallCount() const {
    SceneObject* balls = scene.FindByName("Balls");
    int count = 0;
    for (size_t i = 0; i < balls->ChildCount(); ++i)
      if (!balls->Child(i).IsBeingDestroyed()) ++count;
    return count;
  }
  std::vector<Ball*> Balls() const {
    std::vector<Ball*> found;
    SceneObject* balls = scene.FindByName("Balls");
    for (size_t i = 0; i < balls->ChildCount(); ++i)
      if (auto* ball = balls->Child(i).GetComponent<Ball>(); ball && !balls->Child(i).IsBeingDestroyed())
        found.push_back(ball);
    return found;
  }
};

}  // namespace gf::test
