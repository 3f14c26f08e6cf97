/*
 * Runs the start or pause menu and the overlay shown during play by switching scene objects,
 * playing tweens and raising events. Opening takes effect at once, while closing has two steps:
 * CloseMenu starts the tweens backwards, then DoClose hides the menu and decides how play goes on.
 * The overlay's pause and restart calls go through the UI controller and do nothing when there is
 * none.
 */
#include "game/core/menus.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"

namespace gf {

void MainMenu::OnInitialize() {
  tweenAnims_.clear();
  Object().GetComponentsInChildren(tweenAnims_);
  if (startMenu) gameController()->PauseGame();
  isOpen_ = Object().ActiveInHierarchy() && Enabled();
}

void MainMenu::OpenMenu() {
  if (UIController* ui = gameController()->uiController) ui->HideInGameMenu();
  Object().SetActive(true);
  isOpen_ = true;
  for (TweenAnimation* tween : tweenAnims_) tween->Restart();
  onOpen.Invoke();
  onMenu.Invoke(true);
  if (audioToggle) audioToggle->SetActive(gameController()->services.sound != nullptr);
}

void MainMenu::CloseMenu() {
  // A second close while the tweens play back stops here, so DoClose is not scheduled twice.
  if (!isOpen_) return;
  isOpen_ = false;
  // With full durations of 0.3 and 0.5 the delay is 0.5; with no tweens it stays 0.
  float longest = 0;
  for (TweenAnimation* tween : tweenAnims_) {
    tween->PlayBackwards();
    longest = std::max(longest, tween->FullDuration());
  }
  Invoke([this] { DoClose(); }, longest);
}

void MainMenu::DoClose() {
  Object().SetActive(false);
  onClose.Invoke();
  onMenu.Invoke(false);
  GameController& controller = *gameController();
  if (startMenu) {
    // Cleared before the game starts, so later closes unpause or restart instead.
    startMenu = false;
    controller.StartGame();
  } else if (controller.IsPaused()) {
    controller.UnpauseGame();
  } else {
    controller.Restart(true);
  }
  if (controller.uiController) controller.uiController->ShowInGameMenu();
}

void MainMenu::GameOver(int) {
  // The menu is hidden during play, so the controller carries the wait.
  gameController()->Invoke([this] { OpenMenu(); }, displayDelay);
}

void InGameMenu::PauseGame() {
  if (UIController* ui = gameController()->uiController) ui->PauseGame();
}

void InGameMenu::RestartGame() {
  if (UIController* ui = gameController()->uiController) ui->RestartGame();
}

void InGameMenu::OnNewHighScore() {
  if (!gameController()->IsFirstRun()) onNewHighScore.Invoke();
}

void InGameMenu::StartTutorial() {
  if (tutorial) tutorial->SetActive(true);
  onTutorialStart.Invoke();
}

void InGameMenu::EndTutorial() {
  if (tutorial) tutorial->SetActive(false);
  onTutorialEnds.Invoke();
}

}  // namespace gf
