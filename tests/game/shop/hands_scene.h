#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/input/physics_world_raycaster.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/localization.h"
#include "engine/services/manual_clock.h"
#include "engine/services/recording_clipboard.h"
#include "engine/services/recording_links.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/ads/ad_loader_ui.h"
#include "game/ads/mediated_ad_controller.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_controller.h"
#include "game/board/merge_controller.h"
#include "game/board/sell_controller.h"
#include "game/board/shape_controller.h"
#include "game/board/shape_spawner.h"
#include "game/core/balance.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/settings_loader.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "game/scene/game_component_loaders.h"
#include "game/shop/gem_counter.h"
#include "game/shop/shop_controller.h"
#include "support/headless_game.h"
#include "support/tutorial_save.h"

namespace gf::test {

// The real game scene (data/scene.toml) with the real services a front end hands over: a Box2D world, tweens, a
// save store and a preference store in a folder (shared by the scenes of one test's "runs"), a trusted clock that
// moves when told, a scripted ad network, recorded sounds and analytics, and the pointer input through the scene's
// camera and the physics world. Initialize lets the game controller run its own start-up and restart sequence on
// the first frame. The default settings hold the first ball of every wave back for good, so the balance changes
// only by the player's hands.
class HandsScene : public HeadlessGame {
 public:
  static constexpr DateTime kStart = DateTime::Utc(DateTime::kUnixEpochTicks + 1'772'000'000LL * 10'000'000LL);

  // Past the tutorial, unless the test is about it (AsNewcomer): then the save is left as the folder has it.
  enum class Start { PastTutorial, AsNewcomer };

  explicit HandsScene(const std::filesystem::path& saveFolder, GameSettingsRecord settingsRecord = DefaultSettings(),
                      Start start = Start::PastTutorial)
      : HeadlessGame(saveFolder, std::move(settingsRecord),
                     {"GloopImpact", "ShapeMove", "Merge", "Sell", "Purchase", "PopupToggle", "Discount", "ButtonPress",
                      "LevelComplete", "Cancel", "Roulette", "GemHit", "GemPop", "Earning"}) {
    if (start == Start::PastTutorial) SavePastTutorial(*store);
    loaded_ = Build({}, {.adNetwork = &adNetwork,
                         .clock = &clock,
                         .localization = &localization,
                         .links = &links,
                         .clipboard = &clipboard});
    EXPECT_TRUE(loaded_) << errors.Text();
    if (!controller) return;
    FindParts();
    input.SetCamera(controller->GameCamera);
  }

  // Seconds before the first ball of a wave under DefaultSettings: longer than any test runs.
  static constexpr float kNoBalls = 1e7f;

  // The built-in tuning, but no wave ever fires a ball.
  static GameSettingsRecord DefaultSettings() {
    GameSettingsRecord settings = HeadlessGame::DefaultSettings();
    settings.WaveSettings.BallSpawnSettings.StartDelaySeconds = {kNoBalls, kNoBalls};
    return settings;
  }

  bool Loaded() const { return loaded_ && controller; }

  // The game's start-up on the first frame, at the saved wave (or `wave` when none is saved yet): the controller's
  // restart sequence initialises every component in its order and starts the wave.
  void Initialize(int wave = 1) {
    ASSERT_TRUE(Loaded()) << errors.Text();
    if (!store->HasKey(BallWaveSpawner::SAVEKEY_WAVE)) store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, wave);
    scene.Tick();
    ASSERT_TRUE(controller->IsRunning()) << "the restart sequence did not run";
  }

  BallWaveSpawner& Waves() { return *controller->BallWaveSpawner; }
  DraggableShape* ShapeAt(int x, int y) { return dynamic_cast<DraggableShape*>(Cell(x, y).GetShape()); }
  Vec2 CellPoint(int x, int y) { return Cell(x, y).Object().Position().XY(); }
  DraggableShape& Place(int rank, int x, int y) {
    DraggableShape* shape = Shapes().SpawnShape(rank, Cell(x, y));
    EXPECT_NE(shape, nullptr);
    return *shape;
  }

  // The board as the save file holds it once the frame of the test's last action has ended (input fed between
  // frames reaches the file with the next frame's commit, which this stands for), read through a second
  // connection to the file: (x, y, rank) each.
  std::vector<std::array<int, 3>> SavedBoard() const {
    store->Commit(true);
    SaveStore reader(store->Folder());
    std::vector<std::array<int, 3>> board;
    if (auto shapes = reader.LoadArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES))
      for (const ShapeSaveObject& shape : *shapes)
        board.push_back({static_cast<int>(shape.Position.x), static_cast<int>(shape.Position.y), shape.Rank});
    std::sort(board.begin(), board.end());
    return board;
  }
  // One int as the file holds it, read as SavedBoard does.
  std::optional<int> SavedInt(std::string_view key) const {
    store->Commit(true);
    return SaveStore(store->Folder()).LoadInt(key);
  }

  // A finger that presses at one world point, moves there in steps and lifts.
  void DragWorld(Vec2 from, Vec2 to, int steps = 6) {
    input.PointerDownAtWorld(from);
    for (int i = 1; i <= steps; ++i) input.PointerMoveAtWorld(Lerp(from, to, static_cast<float>(i) / steps));
    input.PointerUpAtWorld(to);
  }
  // The same onto an object's screen point (a UI element's centre).
  void DragOnto(Vec2 fromWorld, const SceneObject& target, int steps = 6) {
    const std::optional<Vec2> at = input.ScreenPointOf(target);
    ASSERT_TRUE(at) << target.Name() << " has no screen point";
    const Camera& camera = *controller->GameCamera;
    const Vec2 from = camera.WorldToScreen(fromWorld, scene.ScreenSize());
    input.PointerDown(from);
    for (int i = 1; i <= steps; ++i) input.PointerMove(Lerp(from, *at, static_cast<float>(i) / steps));
    input.PointerUp(*at);
  }
  SceneObject& Named(std::string_view name) {
    SceneObject* object = scene.FindByName(name);
    EXPECT_NE(object, nullptr) << "no object " << name;
    return *object;
  }

  // Runs frames while the trusted clock keeps pace with them.
  void RunWithClock(double seconds) {
    const int frames = static_cast<int>(seconds / FrameTime::kTickSeconds + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.AdvanceSeconds(FrameTime::kTickSeconds);
      scene.Tick();
    }
  }

  // Declared after the scene's own services, so they go first, as a front end's do.
  ScriptedAdNetwork adNetwork{scene};
  Localization localization = *Localization::FromToml("en", *EmbeddedFile("strings/en.toml"), "en.toml");
  ManualClock clock{kStart};
  RecordingLinks links;
  RecordingClipboard clipboard;
  BigValueCounter* balance = nullptr;
  MediatedAdController* ads = nullptr;

 private:
  void FindParts() {
    balance = Balance(controller);
    ads = dynamic_cast<MediatedAdController*>(controller->adController);
    EXPECT_NE(balance, nullptr) << "the scene has no balance";
    EXPECT_NE(ads, nullptr) << "the scene has no ad controller";
  }

  bool loaded_ = false;
};

}  // namespace gf::test
