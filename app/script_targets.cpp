#include "app/script_targets.h"

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "game/core/game_controller.h"
#if __has_include("game/board/grid_controller.h")
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#define GLOOPFALL_RUNNER_HAS_GRID 1
#endif

namespace gf {

std::optional<Vec2> CellWorldPoint(const GameController* controller, Vec2 gridPosition, std::string& problem) {
#ifdef GLOOPFALL_RUNNER_HAS_GRID
  if (!controller || !controller->GridController) {
    problem = "the scene has no GridController to find cells in";
    return std::nullopt;
  }
  const GridCell* cell = controller->GridController->GetCell(gridPosition);
  if (!cell) {
    problem = fmt::format("the board has no cell at ({}, {})", gridPosition.x, gridPosition.y);
    return std::nullopt;
  }
  return cell->Object().Position().XY();
#else
  (void)controller;
  problem = fmt::format("the board has no cell at ({}, {}): this build has no board", gridPosition.x, gridPosition.y);
  return std::nullopt;
#endif
}

}  // namespace gf
