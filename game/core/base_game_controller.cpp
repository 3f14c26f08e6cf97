#include "game/core/base_game_controller.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/services/analytics.h"
#include "game/core/game_controller.h"

namespace gf {

GameController* BaseGameController::gameController = nullptr;

void BaseGameController::Awake() { gameController = &Self(); }

void BaseGameController::OnDestroy() {
  if (gameController == &Self()) gameController = nullptr;
}

GameController& BaseGameController::Self() { return static_cast<GameController&>(*this); }

void BaseGameController::PauseGame() {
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

bool BaseGameController::IsFirstRun() const { return isFirstRun; }

void BaseGameController::StartTutorial() {
  gameState.isTutorial = true;
  onTutorialStart.Invoke();
}

void BaseGameController::EndTutorial() {
  if (!gameState.isTutorial) return;
  gameState.isTutorial = false;
  onTutorialEnds.Invoke();
}

}  // namespace gf
