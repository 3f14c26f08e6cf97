/*
 * Turns a board position into a world point by going from the controller to its grid to the cell's
 * object, and stops with a message at the first of these that is absent.
 */
#include "app/script_targets.h"

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/core/game_controller.h"

namespace gf {

std::optional<Vec2> CellWorldPoint(const GameController* controller, Vec2 gridPosition, std::string& problem) {
  if (!controller || !controller->GridController) {
    problem = "the scene has no GridController to find cells in";
    return std::nullopt;
  }
  // From here on problem is written only when the lookup fails.
  const GridCell* cell = controller->GridController->GetCell(gridPosition);
  if (!cell) {
    problem = fmt::format("the board has no cell at ({}, {})", gridPosition.x, gridPosition.y);
    return std::nullopt;
  }
  return cell->Object().Position().XY();
}

}  // namespace gf
