/*
 * Keeps the run state a game controller builds on: pause, game over, tutorial, the stored run
 * count and the restart listeners. Changes are written to gameState and announced through events,
 * with physics stepping and the scene's time scale following the pause flag. InitializeStorage,
 * ResetUI and ResetPlugins are separate steps that the derived controller's restart calls in that
 * order.
 */
#include "game/core/base_game_controller.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/services/analytics.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value.h"
#include "game/persistence/save_controller.h"

namespace gf {

GameController* BaseGameController::gameController = nullptr;

void BaseGameController::Awake() { gameController = &Self(); }

void BaseGameController::OnDestroy() {
  // A controller that woke later has already replaced the pointer and must keep it when this one
  // goes.
  if (gameController == &Self()) gameController = nullptr;
}

GameController& BaseGameController::Self() { return static_cast<GameController&>(*this); }

void BaseGameController::PauseGame() {
  // Set before the event, so pause listeners already see IsPaused as true.
  gameState.isPaused = true;
  if (services.physics) services.physics->SetAutoSimulation(false);
  GetScene().SetTimeScale(0);
  onGamePause.Invoke();
}

void BaseGameController::UnpauseGame() {
  gameState.isPaused = false;
  if (services.physics) services.physics->SetAutoSimulation(true);
  GetScene().SetTimeScale(1);
  onGamePauseEnd.Invoke();
}

void BaseGameController::StartGame() {
  UnpauseGame();
  FirstRun();
  // Cleared last: during the first start, onGamePauseEnd listeners still see the game as not
  // running.
  gameState.isGameOver = false;
}

void BaseGameController::FirstRun() {
  if (IsFirstRun()) SendRunsEvent(0);
}

void BaseGameController::SendRunsEvent(int runs) {
  static constexpr std::array<int, 9> kReported{0, 1, 2, 5, 10, 25, 50, 100, 1000};
  if (!services.analytics) return;
  for (int reported : kReported)
    if (runs == reported) services.analytics->SendDesignEvent("RunsPlayed:" + std::to_string(runs));
}

bool BaseGameController::IsFirstRun() const { return uiController && uiController->IsFirstRun; }

void BaseGameController::GameOver() {
  // A second call for the same run would count it twice and schedule another restart.
  if (gameState.isGameOver) return;
  AddOnePlay();
  if (uiController && !uiController->mainMenu) DelayedReset(settings->resetDelay);
  onGameOver.Invoke(gameState.gameTime);
  gameState.isGameOver = true;
}

void BaseGameController::DelayedReset(float delay) {
  ResetUI();
  Invoke([this] { uiController->RestartGame(); }, delay);
}

int BaseGameController::RunsPlayed() {
  // The stored count wins over the field; without a saveGame the field alone carries the count.
  runsPlayed = saveGame ? saveGame->GetInt(SAVEKEY_RUNS, 0) : runsPlayed;
  return runsPlayed;
}

void BaseGameController::SetRunsPlayed(int runs) {
  runsPlayed = runs;
  if (saveGame) saveGame->SetInt(SAVEKEY_RUNS, runs);
}

void BaseGameController::AddOnePlay() {
  // With 4 runs stored this writes 5, and SendRunsEvent then reports "RunsPlayed:5"; a sixth run
  // sends nothing.
  SetRunsPlayed(RunsPlayed() + 1);
  SendRunsEvent(runsPlayed);
}

void BaseGameController::AddScore(int points) {
  if (uiController) uiController->AddScore(BigValue(static_cast<double>(points)));
}

void BaseGameController::InitializeStorage() {
  if (preferences) preferences->Initialize(Self());
  // Both pointers may name the same controller, which must not be initialised twice.
  if (saveGame && saveGame != preferences) saveGame->Initialize(Self());
}

void BaseGameController::ResetUI() { uiController->Initialize(Self()); }

void BaseGameController::ResetPlugins() {
  for (auto& listener : additionalInitializers)
    if (GameBehaviour* behaviour = listener.Get()) behaviour->Initialize(Self());
}

void BaseGameController::DeleteSaveGame() {
  if (saveGame) saveGame->DeleteAll();
  if (services.saveStore) services.saveStore->DeleteSaveFolder();
}

void BaseGameController::DeletePreferences() {
  if (preferences) preferences->DeleteAll();
}

void BaseGameController::StartTutorial() {
  gameState.isTutorial = true;
  if (uiController) uiController->StartTutorial();
  onTutorialStart.Invoke();
}

void BaseGameController::EndTutorial() {
  // Keeps onTutorialEnds from being raised when no tutorial is running.
  if (!gameState.isTutorial) return;
  gameState.isTutorial = false;
  if (uiController) uiController->EndTutorial();
  onTutorialEnds.Invoke();
}

}  // namespace gf
