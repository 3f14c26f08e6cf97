#pragma once

#include "game/core/game_behaviour.h"

namespace gf {

class BigValueCounter;
class InGameMenu;
class MainMenu;
struct BigValue;

// The root of the game's interface logic: the currency balance counter, the in-game overlay and the optional
// main (start or pause) menu, and the first-run flag. Initialised first by every restart.
class UIController : public GameBehaviour {
 public:
  InGameMenu* inGameMenu = nullptr;  // may be absent
  MainMenu* mainMenu = nullptr;      // may be absent
  BigValueCounter* score = nullptr;  // the player's currency balance; required
  bool IsFirstRun = false;

  // Adds to the balance and tells the in-game menu the points (as a whole int).
  void AddScore(const BigValue& amount);
  // Pauses and opens the main menu; nothing while the game is over.
  void PauseGame();
  void ShowMainMenu();
  void ShowInGameMenu();
  void HideInGameMenu();
  void RestartGame();
  void GameOver(int finalScore);
  void StartTutorial();
  void EndTutorial();

 protected:
  void OnInitialize() override;
};

}  // namespace gf
