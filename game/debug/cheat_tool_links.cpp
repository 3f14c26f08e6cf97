/*
 * Carries out the cheat actions by handing each one to the object that owns the state: the
 * controller, a counter, the save store or the clock. Nothing is cached here; every call fetches
 * the controller again and checks the pointers it needs, so an action whose target is null
 * silently does nothing.
 */
#include "game/debug/cheat_tool_links.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/save_controller.h"
#include "game/shop/gem_counter.h"

namespace gf {

namespace {
constexpr double kDaySeconds = 86400;
}

// Each step has its own check, so a missing save controller or store skips only that step. The
// scene load comes last, after both deletions have been attempted.
void CheatToolLinks::ResetData() {
  GameController* controller = gameController();
  if (!controller) return;
  if (controller->saveGame) controller->saveGame->DeleteAll();
  if (SaveStore* store = controller->services.saveStore; store && !store->DeleteSaveFolder())
    log::Error("Error while deleting save game, continuing, error: the save folder {} could not be deleted",
               store->Folder().string());
  if (SceneManager* scenes = controller->services.scenes) scenes->LoadScene(0);
}

// Sets the counter directly instead of adding through UIController::AddScore as the method below
// does, so the step that tells the in-game menu about points is not taken.
void CheatToolLinks::SetScore(int value) {
  if (GameController* controller = gameController(); controller && controller->uiController)
    if (BigValueCounter* score = controller->uiController->score) score->SetValue(BigValue(value));
}

void CheatToolLinks::AddScore(int value) {
  if (GameController* controller = gameController(); controller && controller->uiController)
    controller->uiController->AddScore(BigValue(static_cast<double>(value)));
}

void CheatToolLinks::ForceLevelUp() {
  if (GameController* controller = gameController()) controller->ForceLevelUp();
}

void CheatToolLinks::AddGems(int value) {
  if (GameController* controller = gameController(); controller && controller->GemCounter)
    controller->GemCounter->AddGems(value, "CheatTool");
}

void CheatToolLinks::ResetGems() {
  // Removes exactly the amount held, so 30 gems lead to a removal of 30 and the change still goes
  // through the counter's normal removal.
  if (GameController* controller = gameController(); controller && controller->GemCounter)
    controller->GemCounter->RemoveGems(controller->GemCounter->Gems(), "CheatTool");
}

void CheatToolLinks::ResetTime() {
  if (GameController* controller = gameController(); controller && controller->services.clock)
    controller->services.clock->SetTestingOffsetSeconds(0);
}

void CheatToolLinks::AddDay() {
  if (GameController* controller = gameController(); controller && controller->services.clock) {
    TrustedClock& clock = *controller->services.clock;
    // Builds on the current offset, so calls add up: from 0, two calls give 172,800 seconds, and
    // one RemoveDay after them gives 86,400.
    clock.SetTestingOffsetSeconds(clock.TestingOffsetSeconds() + kDaySeconds);
  }
}

void CheatToolLinks::RemoveDay() {
  if (GameController* controller = gameController(); controller && controller->services.clock) {
    TrustedClock& clock = *controller->services.clock;
    // The offset is not held at zero: one call from 0 passes -86,400.
    clock.SetTestingOffsetSeconds(clock.TestingOffsetSeconds() - kDaySeconds);
  }
}

void CheatToolLinks::PauseGame() {
  if (GameController* controller = gameController()) controller->PauseGame();
}

void CheatToolLinks::UnpauseGame() {
  if (GameController* controller = gameController()) controller->UnpauseGame();
}

}  // namespace gf
