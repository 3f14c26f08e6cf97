#pragma once

#include <filesystem>

#include "engine/store/save_store.h"
#include "game/core/game_controller.h"

namespace gf::test {

// A fresh game starts in the tutorial, which holds the first wave back until the player has bought, merged and
// moved. A test about something else starts past it, from a save that says the tutorial is completed, so that it
// goes on proving what it proved.
inline void SavePastTutorial(SaveStore& store) { store.SaveBool(GameController::SAVEKEY_TUTORIAL, true); }
inline void SavePastTutorial(const std::filesystem::path& saveFolder) {
  SaveStore store(saveFolder);
  SavePastTutorial(store);
}

}  // namespace gf::test
