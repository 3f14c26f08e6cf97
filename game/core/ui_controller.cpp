/*
 * Passes requests between the game controller, the menus and the currency counter. Both menus are
 * optional, so their uses are guarded, and without a main menu the game starts and restarts by
 * itself. The score counter has to be set before initialisation, which writes to it at once.
 */
#include "game/core/ui_controller.h"

#include "engine/core/scene_object.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/menus.h"
#include "game/economy/big_value_counter.h"

namespace gf {

void UIController::OnInitialize() {
  score->SetValue(BigValue(0.0));
  if (inGameMenu) inGameMenu->Initialize(*gameController());
  if (!mainMenu) {
    gameController()->StartGame();
    return;
  }
  mainMenu->Initialize(*gameController());
  if (mainMenu->startMenu) mainMenu->OpenMenu();
}

void UIController::AddScore(const BigValue& amount) {
  score->Add(amount);
  // ToInt truncates the mantissa first: 1500 is held as 1.5 x 10^3, so the menu is told 1000 while
  // the balance grows by 1500.
  if (inGameMenu) inGameMenu->AddScore(amount.ToInt());
}

void UIController::PauseGame() {
  if (gameController()->IsGameOver()) return;
  gameController()->PauseGame();
  ShowMainMenu();
}

void UIController::ShowMainMenu() {
  if (mainMenu) mainMenu->OpenMenu();
  if (inGameMenu) inGameMenu->Object().SetActive(false);
}

void UIController::ShowInGameMenu() {
  if (inGameMenu) inGameMenu->Object().SetActive(true);
}

void UIController::HideInGameMenu() {
  if (inGameMenu) inGameMenu->Object().SetActive(false);
}

void UIController::RestartGame() { gameController()->Restart(true); }

void UIController::GameOver(int finalScore) {
  // With no main menu to open, a restart is scheduled after resetDelay and the balance stays as it
  // is until then.
  if (!mainMenu) {
    gameController()->Invoke([this] { RestartGame(); }, gameSettings().resetDelay);
    return;
  }
  score->SetValue(BigValue(static_cast<double>(finalScore)));
  mainMenu->GameOver(finalScore);
}

void UIController::StartTutorial() {
  if (inGameMenu) inGameMenu->StartTutorial();
}

void UIController::EndTutorial() {
  if (inGameMenu) inGameMenu->EndTutorial();
}

}  // namespace gf
