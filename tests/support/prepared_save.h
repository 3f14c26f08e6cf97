#pragma once

#include <filesystem>
#include <vector>

#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/persistence/shape_save_type.h"
#include "support/tutorial_save.h"

namespace gf::test {

// A board that pays well down the middle, where the turret's balls fall: the centre column and row of the
// cells open by wave 5, two of them ([1, 3] and [4, 2]) left empty.
inline std::vector<ShapeSaveObject> MiddleBoard() {
  return {{{2, 3}, 4}, {{2, 2}, 4}, {{2, 1}, 4}, {{1, 2}, 3}, {{3, 2}, 3}, {{1, 1}, 2}, {{3, 1}, 2}};
}

// Writes, through the game's own save store, a game past its tutorial: the first-run and tutorial flags, the
// board, and the wave to resume (its settings are drawn and its threshold worked out when the game starts).
inline void PrepareSave(const std::filesystem::path& folder, int wave,
                        const std::vector<ShapeSaveObject>& board = MiddleBoard()) {
  SaveStore store(folder);
  store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
  SavePastTutorial(store);
  store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, wave);
  store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board);
}

}  // namespace gf::test
