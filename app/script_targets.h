#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace gf {

class GameController;

// The world point of the board cell at a grid position, found through the controller's grid; nullopt with the
// reason in problem when there is no such cell (or no grid to ask).
std::optional<Vec2> CellWorldPoint(const GameController* controller, Vec2 gridPosition, std::string& problem);

}  // namespace gf
