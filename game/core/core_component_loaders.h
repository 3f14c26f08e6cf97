#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// The loaders of the game core's components, by the type names the scene data uses:
//   "PreferencesController"  (no fields; the preference store of the services)
//   "BigValueCounter"        totalScoreUI (an object with a TotalScoreUI that shows every change)
//   "UIController"           gameController, score, inGameMenu, mainMenu
//   "MainMenu"               displayDelay, startMenu, audioToggle
//   "InGameMenu"             tutorial
//   "ScoreBuffer"            timeToRest
//   "HighScore"              storedValue, saveController
// The GameController loader's "preferences" and "saveGame" fields name objects with a PreferencesController.
void RegisterCoreComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
