#pragma once

#include "game/core/game_behaviour.h"

namespace gf {

// The game actions the cheat menu's buttons call. Each reaches the game through the controller that initialised
// it; before that, each does nothing.
class CheatToolLinks : public GameBehaviour {
 public:
  // Deletes the save interface's data and the save folder (a failure is logged and the reset goes on), then
  // loads the first scene again.
  void ResetData();
  void SetScore(int value);
  void AddScore(int value);
  void ForceLevelUp();
  void AddGems(int value);
  // Removes every gem, with "CheatTool" as the sink.
  void ResetGems();
  // The trusted clock's testing offset back to 0, or a day (86,400 s) forward or back.
  void ResetTime();
  void AddDay();
  void RemoveDay();
  // The game's pause, for the switch that holds it.
  void PauseGame();
  void UnpauseGame();

 protected:
  void OnInitialize() override {}
};

}  // namespace gf
