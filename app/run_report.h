#pragma once

#include <nlohmann/json.hpp>

namespace gf {

class GameController;

// The game's state as the run report shows it, read through the controller's references: gameTime, wave,
// threshold, waveCompleted, score {coreValue, coreExponent, text}, gems, board [{x, y, rank}], golden [{x, y}] and
// ballsInFlight. A field whose component the scene lacks (or every field, without a controller) is null.
nlohmann::json GameStateReport(const GameController* controller);

}  // namespace gf
