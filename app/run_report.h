#pragma once

#include <nlohmann/json.hpp>

namespace gf {

class GameController;

// The game's state as the run report shows it, read through the controller's references: gameTime, wave,
// threshold, waveSettings {SpawnHealth, SpawnScale, StartDelay, SpawnDelay, EndDelay, EmitterAngle},
// waveCompleted, score {coreValue, coreExponent, text}, gems, board [{x, y, rank}] and golden [{x, y}] (grid
// positions, in their order) and ballsInFlight. A field whose component the scene lacks (or every field, without
// a controller) is null.
nlohmann::json GameStateReport(const GameController* controller);

}  // namespace gf
