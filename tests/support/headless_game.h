#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/frame_time.h"
#include "engine/core/scene.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_services.h"
#include "game/core/game_settings.h"
#include "game/core/scene_services.h"
#include "game/core/settings_loader.h"
#include "game/scene/game_component_loaders.h"
#include "game/scene/game_scene_text.h"
#include "support/frame_commits.h"
#include "support/temp_folder.h"

namespace gf::test {

// What a harness adds to a headless game's services; each may be null.
struct HeadlessAdditions {
  AdNetwork* adNetwork = nullptr;
  TrustedClock* clock = nullptr;
  Localization* localization = nullptr;
  Links* links = nullptr;
  Clipboard* clipboard = nullptr;
};

// A game scene built headless through the real loaders on the real services, as a front end hands them over: a
// Box2D world, tweens and the pointer input, the save and preference stores in a folder, recorded analytics and
// sounds. A harness adds what its tests need (a clock, an ad network, the strings) when it builds the scene; the
// ones it leaves out stay null, as they are for a front end without them. The stores, sounds and analytics
// outlive the scene; the stepped services, and whatever a derived harness owns, go before it.
class HeadlessGame {
 public:
  // saveFolder: where the stores live (a game of an earlier "run" may share it); a fresh folder of its own when
  // empty. cues: the sound cues the sound manager knows, each play recorded in sounds.
  HeadlessGame(const std::filesystem::path& saveFolder, GameSettingsRecord settingsRecord,
               std::initializer_list<std::string_view> cues)
      : saves(saveFolder.empty() ? folder.Path() : saveFolder),
        store(std::make_unique<SaveStore>(saves)),
        preferences(std::make_unique<PreferenceStore>(saves)),
        sound(MakeSound(cues, sounds)),
        settings(scene.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(settingsRecord))) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // The built-in tuning.
  static GameSettingsRecord DefaultSettings() {
    SettingsLoadResult loaded = LoadDefaultGameSettings();
    EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.settings ? *loaded.settings : GameSettingsRecord{};
  }

  // Builds the scene text (the game's own data/scene.toml when empty) with the services and the additions, and
  // finds its game controller. False, with the problems in errors, when the scene cannot be built.
  bool Build(std::string_view sceneText, const HeadlessAdditions& additions = {}) {
    services = MakeGameServices(scene, stepped, additions.adNetwork,
                                {.saveStore = store.get(),
                                 .preferenceStore = preferences.get(),
                                 .clock = additions.clock,
                                 .analytics = &analytics,
                                 .localization = additions.localization,
                                 .links = additions.links,
                                 .sound = sound.get(),
                                 .clipboard = additions.clipboard});
    RegisterGameComponentLoaders(loaders, services);
    const std::string text = sceneText.empty() ? GameSceneText() : std::string(sceneText);
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    const bool built = data && loader.Build(*data, scene, errors);
    if (SceneObject* object = scene.FindByName("GameController")) controller = object->GetComponent<GameController>();
    return built;
  }

  // Closes the save store and opens the same file again, as the next start of the game does.
  void ReopenStore() {
    store.reset();
    store = std::make_unique<SaveStore>(saves);
    services.saveStore = store.get();
    if (controller) controller->services.saveStore = store.get();
  }

  GridController& Grid() { return *controller->GridController; }
  ShapeController& Shapes() { return *controller->ShapeController; }
  GridCell& Cell(int x, int y) {
    GridCell* cell = Grid().GetCell({static_cast<float>(x), static_cast<float>(y)});
    EXPECT_NE(cell, nullptr) << "no cell at (" << x << ", " << y << ")";
    return *cell;
  }
  GridCell& Cell(std::string_view name) const { return *scene.FindByName(name)->GetComponent<GridCell>(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  void Run(double seconds) { Tick(static_cast<int>(seconds / FrameTime::kTickSeconds + 0.5)); }
  // Ticks until done() or the time runs out; true when done() held.
  template <typename Done>
  bool RunUntil(Done done, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / FrameTime::kTickSeconds + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      scene.Tick();
    }
    return done();
  }

  TempFolder folder;
  std::filesystem::path saves;
  std::unique_ptr<SaveStore> store;
  std::unique_ptr<PreferenceStore> preferences;
  AnalyticsRecorder analytics;
  RecordingSoundOutput* sounds = nullptr;  // the sound manager's output
  std::unique_ptr<SoundManager> sound;
  // The scene's templates build through these loaders, so they live as long as the scene.
  ComponentLoaders loaders;
  Scene scene;
  SceneServices stepped{scene};
  PhysicsWorld& physics = stepped.physics;
  TweenManager& tweens = stepped.tweens;
  PointerInput& input = stepped.input;
  // Commits the store at the end of every frame and after every application notice, as the game session does.
  FrameCommits commits{scene, store};
  GameSettings& settings;
  GameServices services;
  GameController* controller = nullptr;  // the scene's, once built
  DataErrors errors;

 private:
  static std::unique_ptr<SoundManager> MakeSound(std::initializer_list<std::string_view> cues,
                                                 RecordingSoundOutput*& recording) {
    auto output = std::make_unique<RecordingSoundOutput>();
    recording = output.get();
    auto manager = std::make_unique<SoundManager>(std::move(output));
    for (std::string_view cue : cues) manager->RegisterCue(std::string(cue));
    return manager;
  }
};

}  // namespace gf::test
