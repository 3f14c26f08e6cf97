#pragma once

#include <gtest/gtest.h>

#include <memory>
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
#include "support/temp_folder.h"

namespace gf::test {

// The wave loop as the game's scene lays it out: the controller with its interface root and balance, the ad
// controller and the loading screen, the turret (base, under-barrel and barrel sprites, the recoil,
// the frenzy particles and the muzzle that carries the emitter, so balls follow the turn), the spawner and the
// average counter, the earnings bar and the wave labels on a canvas, the frenzy button with its countdown, a
// ball template, a board of two cells with its shape controller and two shape templates, and two wall socket pairs each
// way (horizontal ones at the left and right edges, vertical ones at the bottom and the top) with the wall
// template.
inline constexpr std::string_view kWaveSceneText = R"(
[[object]]
name = "GameController"
[[object.component]]
type = "GameController"
settings = "GameSettings"
uiController = "UIController"

[[object]]
name = "UIController"
[[object.component]]
type = "UIController"
score = "Balance"

[[object]]
name = "Balance"
parent = "UIController"
[[object.component]]
type = "BigValueCounter"

[[object]]
name = "AdController"
[[object.component]]
type = "MediatedAdController"
gameController = "GameController"
automaticPreloading = ["Incentivized"]

[[object]]
name = "AdLoaderUI"
[[object.component]]
type = "AdLoaderUI"
gameController = "GameController"
screen = "AdLoaderUI.screen"
randomSprites = ["shape.0", "shape.1"]

[[object]]
name = "AdLoaderUI.screen"
parent = "AdLoaderUI"

[[template]]
name = "Ball"
[[template.object]]
name = "Ball"
[[template.object.component]]
type = "RigidBody"
gravityScale = 1.0
[[template.object.component]]
type = "Ball"
[[template.object]]
name = "Ball.collider"
tag = "BallCollider"
[[template.object.component]]
type = "CircleCollider"
radius = 0.2
bounciness = 0.5

[[template]]
name = "Shape0"
[[template.object]]
name = "Shape0"
[[template.object.component]]
type = "DraggableShape"
rank = 0

[[template]]
name = "Shape1"
[[template.object]]
name = "Shape1"
[[template.object.component]]
type = "DraggableShape"
rank = 1

[[template]]
name = "Cell"
[[template.object]]
name = "Cell"
[[template.object.component]]
type = "GridCell"

[[template]]
name = "Wall"
[[template.object]]
name = "Wall"
tag = "WallCollider"
[[template.object.component]]
type = "LineRenderer"
width = 0.12
color = "#d0bfff"
outlineColor = "#5f3dc4"
[[template.object.component]]
type = "EdgeCollider"
[[template.object.component]]
type = "WallView"
lineRenderer = "Wall"
edgeCollider = "Wall"

[[object]]
name = "Board"
position = [-1, -2]
[[object.component]]
type = "GridController"
gridWidth = 2
gridHeight = 1
cellSpacingUnits = [2, 2]
cellTemplate = "Cell"
cells = [{ position = [0, 0] }, { position = [1, 0] }]
gameController = "GameController"
[[object.component]]
type = "ShapeController"
gameController = "GameController"

[[object]]
name = "Balls"

[[object]]
name = "Turret"
position = [0, 6.5]
[[object.component]]
type = "SpriteRenderer"
sprite = "turret.base"
color = "#748ffc"
size = [1.25, 1.25]
orderInLayer = 30

[[object]]
name = "Turret.pivot"
parent = "Turret"
[[object.component]]
type = "BallEmitterAnimator"
barrelShootAnimation = "Turret.barrel"
BaseRenderer = "Turret"
UnderbarrelRenderer = "Turret.underbarrel"
BarrelRenderer = "Turret.barrel"
frenzyParticles = "Turret.muzzle"
ringParticles = "Turret.ring"
frenzyColor = "#ff6b6b"
rotateEaseType = "InOutQuad"

[[object]]
name = "Turret.underbarrel"
parent = "Turret.pivot"
position = [0, -0.42]
[[object.component]]
type = "SpriteRenderer"
sprite = "turret.underbarrel"
color = "#748ffc"
size = [0.96, 0.64]
orderInLayer = 32

[[object]]
name = "Turret.barrel"
parent = "Turret.pivot"
[[object.component]]
type = "SpriteRenderer"
sprite = "turret.barrel"
color = "#748ffc"
size = [0.4, 0.8]
orderInLayer = 31
[[object.component]]
type = "TweenAnimation"
id = "Turret_Recoil"
tween = "punchPosition"
to = [0, 0.15]
duration = 0.15
autoPlay = false

[[object]]
name = "Turret.muzzle"
parent = "Turret.pivot"
position = [0, -0.9]
[[object.component]]
type = "BallEmitter"
animator = "Turret.pivot"
gameController = "GameController"
[[object.component]]
type = "ParticleEffect"
duration = 0.2
bursts = [{ time = 0.0, count = 6 }]
startColor = "#ff6b6b"

[[object]]
name = "Turret.ring"
parent = "Turret"
[[object.component]]
type = "ParticleEffect"
duration = 1.0
looping = true
rateOverTime = 20

[[object]]
name = "Waves"
[[object.component]]
type = "BallWaveSpawner"
root = "Balls"
ballEmitter = "Turret.muzzle"
defaultBallTemplate = "Ball"
gameController = "GameController"
# The two cells stand two units apart and these tests aim anywhere between them: every aim counts as over a cell.
aimReach = 1.0
[[object.component]]
type = "AverageScoreCounter"
gameController = "GameController"

[[object]]
name = "Canvas"
[[object.component]]
type = "Canvas"
referenceResolution = [1080, 1920]

[[object]]
name = "ScorePerSecondUI"
parent = "Canvas"
[[object.component]]
type = "RectTransform"
anchorMin = [0.1, 0.9]
anchorMax = [0.9, 0.9]
sizeDelta = [0, 60]
[[object.component]]
type = "ScorePerSecondUI"
slider = "ScorePerSecondUI.slider"
counterText = "ScorePerSecondUI.counterText"
fillImage = "ScorePerSecondUI.fill"
background = "ScorePerSecondUI.background"
barFilledFont = "DejaVuSans-Bold"
gameController = "GameController"

[[object]]
name = "ScorePerSecondUI.background"
parent = "ScorePerSecondUI"
[[object.component]]
type = "RectTransform"
anchorMin = [0, 0]
anchorMax = [1, 1]
sizeDelta = [0, 0]
[[object.component]]
type = "Image"
color = "#2a2060"
[[object.component]]
type = "TweenAnimation"
id = "Earnings_ColorSwitch"
tween = "color"
target = "Image.color"
to = "#51cf66"
duration = 0.3
autoPlay = false

[[object]]
name = "ScorePerSecondUI.slider"
parent = "ScorePerSecondUI"
[[object.component]]
type = "RectTransform"
anchorMin = [0, 0]
anchorMax = [1, 1]
sizeDelta = [0, 0]
[[object.component]]
type = "Slider"
interactable = false
fillRect = "ScorePerSecondUI.fill"

[[object]]
name = "ScorePerSecondUI.fill"
parent = "ScorePerSecondUI.slider"
[[object.component]]
type = "RectTransform"
anchorMin = [0, 0]
anchorMax = [0, 1]
sizeDelta = [0, 0]
[[object.component]]
type = "Image"
color = "#ffd43b"
[[object.component]]
type = "CanvasGroup"
[[object.component]]
type = "TweenAnimation"
id = "Earnings_Shine"
tween = "fade"
target = "CanvasGroup.alpha"
from = 1.0
to = 0.6
duration = 0.25
loops = 4
loopType = "yoyo"
autoPlay = false

[[object]]
name = "ScorePerSecondUI.counterText"
parent = "ScorePerSecondUI"
[[object.component]]
type = "TextLabel"
text = "[value]/s"
font = "DejaVuSans"
color = "#ffffff"
bold = true

[[object]]
name = "CurrentWaveUI"
parent = "Canvas"
[[object.component]]
type = "CurrentWaveUI"
currentWaveText = "CurrentWaveUI.currentWaveText"
nextWaveText = "CurrentWaveUI.nextWaveText"

[[object]]
name = "CurrentWaveUI.currentWaveText"
parent = "CurrentWaveUI"
[[object.component]]
type = "TextLabel"
text = "1"

[[object]]
name = "CurrentWaveUI.nextWaveText"
parent = "CurrentWaveUI"
[[object.component]]
type = "TextLabel"
text = "Next: [value]"

[[object]]
name = "FrenzyButtonUI"
parent = "Canvas"
[[object.component]]
type = "FrenzyButtonUI"
visualRoot = "FrenzyButtonUI.button"
ballEmitter = "Turret.muzzle"
timerText = "FrenzyButtonUI.timerText"
button = "FrenzyButtonUI.button"

[[object]]
name = "FrenzyButtonUI.button"
parent = "FrenzyButtonUI"
[[object.component]]
type = "RectTransform"
sizeDelta = [200, 120]
[[object.component]]
type = "Image"
color = "#9775fa"
[[object.component]]
type = "Button"

[[object]]
name = "FrenzyButtonUI.timerText"
parent = "FrenzyButtonUI"
[[object.component]]
type = "TextLabel"
text = "00:00"
[[object.component]]
type = "TweenAnimation"
id = "Frenzy_LastSeconds"
tween = "punchScale"
to = [0.2, 0.2]
duration = 0.5
autoPlay = false

[[object]]
name = "Walls"
[[object.component]]
type = "WallController"
WallViewTemplate = "Wall"
HorizontalSockets = ["WallSocket.H1", "WallSocket.H1.opposite", "WallSocket.H2", "WallSocket.H2.opposite"]
VerticalSockets = ["WallSocket.V1", "WallSocket.V1.opposite", "WallSocket.V2", "WallSocket.V2.opposite"]
gameController = "GameController"

[[object]]
name = "WallSocket.H1"
parent = "Walls"
position = [-4, -3]
[[object.component]]
type = "WallSocket"
originPoint = true
opposite = "WallSocket.H1.opposite"

[[object]]
name = "WallSocket.H1.opposite"
parent = "Walls"
position = [4, -3]
rotation = 180
[[object.component]]
type = "WallSocket"
opposite = "WallSocket.H1"

[[object]]
name = "WallSocket.H2"
parent = "Walls"
position = [-4, 2]
[[object.component]]
type = "WallSocket"
originPoint = true
opposite = "WallSocket.H2.opposite"

[[object]]
name = "WallSocket.H2.opposite"
parent = "Walls"
position = [4, 2]
rotation = 180
[[object.component]]
type = "WallSocket"
opposite = "WallSocket.H2"

[[object]]
name = "WallSocket.V1"
parent = "Walls"
position = [0, -6]
rotation = 90
[[object.component]]
type = "WallSocket"
originPoint = true
opposite = "WallSocket.V1.opposite"

[[object]]
name = "WallSocket.V1.opposite"
parent = "Walls"
position = [0, 4]
rotation = -90
[[object.component]]
type = "WallSocket"
opposite = "WallSocket.V1"

[[object]]
name = "WallSocket.V2"
parent = "Walls"
position = [2, -6]
rotation = 90
[[object.component]]
type = "WallSocket"
originPoint = true
opposite = "WallSocket.V2.opposite"

[[object]]
name = "WallSocket.V2.opposite"
parent = "Walls"
position = [2, 4]
rotation = -90
[[object.component]]
type = "WallSocket"
opposite = "WallSocket.V2"
)";

// The wave loop in a real scene: the save and preference stores on a fresh folder, a trusted clock, the Box2D
// world, tweens, sounds, analytics and a scripted ad network, the default tuning, and a scene built through the
// scene loader: the one above, or the game's own (data/scene.toml) with an empty text. Tests adjust `settings`
// and the save before Initialize, whose first tick starts the controller: its restart sequence initialises every
// component it holds, in its order, and resumes the saved wave.
struct WaveScene {
  TempFolder folder;
  std::filesystem::path saves;
  std::unique_ptr<SaveStore> store;
  PreferenceStore preferences;
  ManualClock clock{*DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z")};
  RecordingSoundOutput* sounds = nullptr;
  std::unique_ptr<SoundManager> sound = MakeSound(sounds);
  AnalyticsRecorder analytics;
  // Templates build through these for as long as the scene lives.
  ComponentLoaders loaders;
  Scene scene;
  PhysicsWorld physics{scene};
  TweenManager tweens{scene};
  std::unique_ptr<ScriptedAdNetwork> network = std::make_unique<ScriptedAdNetwork>(scene);
  GameSettings& settings = scene.CreateObject("GameSettings").AddComponent<GameSettings>(DefaultSettings());
  GameServices services;
  GameController* controller = nullptr;  // built from the scene's data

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

  // A game on its own fresh save, or on saveFolder (a game reopened on an earlier one's save).
  explicit WaveScene(const std::filesystem::path& saveFolder = {}, std::string_view sceneText = kWaveSceneText)
      : saves(saveFolder.empty() ? folder.Path() : saveFolder),
        store(std::make_unique<SaveStore>(saves)),
        preferences(saves) {
    services.scene = &scene;
    services.saveStore = store.get();
    services.preferenceStore = &preferences;
    services.clock = &clock;
    services.analytics = &analytics;
    services.sound = sound.get();
    services.adNetwork = network.get();
    services.physics = &physics;
    services.tweens = &tweens;
    services.random = &Random::Shared();
    Build(sceneText);
  }
  ~WaveScene() { network.reset(); }
  WaveScene(const WaveScene&) = delete;
  WaveScene& operator=(const WaveScene&) = delete;

  static std::unique_ptr<SoundManager> MakeSound(RecordingSoundOutput*& recording) {
    auto output = std::make_unique<RecordingSoundOutput>();
    recording = output.get();
    auto manager = std::make_unique<SoundManager>(std::move(output));
    for (const char* cue : {"TurretShot", "TurretFrenzy", "Kickstart"}) manager->RegisterCue(cue);
    return manager;
  }

  static GameSettingsRecord DefaultSettings() {
    SettingsLoadResult loaded = LoadDefaultGameSettings();
    EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded ? *loaded.settings : GameSettingsRecord{};
  }

  void Build(std::string_view sceneText) {
    RegisterGameComponentLoaders(loaders, services);
    const bool ownScene = sceneText.empty();
    const std::string text = ownScene ? std::string(*EmbeddedFile("scene.toml")) : std::string(sceneText);
    // The small scene has two ranks of shape; the game's own scene, all of them.
    if (!ownScene) settings.shapeRankTemplates = {ObjectTemplate{"Shape0"}, ObjectTemplate{"Shape1"}};
    SceneLoader loader(loaders);
    DataErrors errors;
    std::optional<SceneData> data = loader.Parse(text, "scene.toml", errors);
    ASSERT_TRUE(data) << errors.Text();
    ASSERT_TRUE(loader.Build(*data, scene, errors)) << errors.Text();
    controller = scene.FindByName("GameController")->GetComponent<GameController>();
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

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60 + 0.5)); }
  // Ticks until the condition holds, for at most maxSeconds; true when it held.
  template <typename Condition>
  bool TickUntil(Condition condition, double maxSeconds) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
      if (condition()) return true;
      scene.Tick();
    }
    return condition();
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
  GridCell& Cell(std::string_view name) const { return *scene.FindByName(name)->GetComponent<GridCell>(); }
};

}  // namespace gf::test
