#pragma once

// The built-in game, headless, on a save past its tutorial at wave 5, driven frame by frame: taps go through the
// same pointer path as a finger, and the game's sounds are recorded.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/prepared_save.h"
#include "app/headless_runner.h"
#include "app/run_script.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_input.h"
#include "engine/services/sound_manager.h"
#include "engine/store/save_store.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/persistence/shape_save_type.h"
#include "game/shop/gem_counter.h"
#include "support/temp_folder.h"

namespace gf::test {

class ThemedGame {
 public:
  // For a save whose wave never completes (no shape scores), so the level-up screen stays away from a test that
  // lets time pass with the panels and shops it taps.
  static void EmptyBoard(SaveStore& store) {
    store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, std::vector<ShapeSaveObject>{});
  }

  // The game on a save that also holds these gems and whatever more writes, in folder (else a folder of its own).
  explicit ThemedGame(int gems, const std::function<void(SaveStore&)>& more = {},
                      const std::filesystem::path* folder = nullptr) {
    const std::filesystem::path& saves = folder ? *folder : own_.Path();
    {
      PrepareSave(saves, 5);
      SaveStore store(saves);
      store.SaveInt(GemCounter::SAVEKEY_GEMS, gems);
      if (more) more(store);
    }
    CommandLineOptions options;
    options.headless = true;
    options.frames = 60 * 60 * 60;
    options.seed = 5;
    options.saveDir = saves.string();
    // An ad line hands the ads to the scripted network, which the tests answer as they go; without one a
    // headless game plays the local network's ads, as a player sees them.
    runner_ = std::make_unique<HeadlessRunner>(options, ParseScript("0 ad complete\n", "themed_game").commands);
    runner_->SetSoundMaker([this] {
      auto output = std::make_unique<RecordingSoundOutput>();
      sounds_ = output.get();
      return std::make_unique<SoundManager>(std::move(output));
    });
    const std::optional<std::string> failure = runner_->Prepare();
    EXPECT_EQ(failure, std::nullopt);
    Frames(1);
  }

  HeadlessRunner& Runner() { return *runner_; }
  GameController& Game() { return *runner_->Session().Controller(); }
  Scene& GetScene() { return runner_->Session().GetScene(); }
  SaveStore& Store() { return runner_->Session().GetSaveStore(); }
  const RecordingSoundOutput& Sounds() const { return *sounds_; }
  nlohmann::json Report() { return runner_->Report(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      runner_->Session().GetScene().Tick();
      ASSERT_EQ(runner_->AfterTick(), std::nullopt);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Taps the object of that name as a finger would; true when the tap landed on it (or on one of its children).
  bool Tap(std::string_view name) {
    SceneObject* target = GetScene().FindByName(name);
    if (!target) {
      ADD_FAILURE() << "no object named " << name;
      return false;
    }
    SceneObject* hit = runner_->Session().Input().Tap(*target);
    for (SceneObject* at = hit; at; at = at->Parent())
      if (at == target) return true;
    return false;
  }

  SceneObject& Object(std::string_view name) {
    SceneObject* found = GetScene().FindByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

 private:
  TempFolder own_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingSoundOutput* sounds_ = nullptr;
};

}  // namespace gf::test
