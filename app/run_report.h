#pragma once

#include <nlohmann/json.hpp>

namespace gf {

class GameController;

// The game's state as the run report shows it, read through the controller's references: gameTime, wave,
// threshold, waveSettings {SpawnHealth, SpawnScale, StartDelay, SpawnDelay, EndDelay, EmitterAngle},
// waveCompleted, score {coreValue, coreExponent, text}, gems, board [{x, y, rank}] and golden [{x, y}] (grid
// positions, in their order; golden entries also carry their health), ballsInFlight, panels (the screens and popups
// open, in opening order), rateUs {countdown, enabled}, shop {highestUnlockedRank, averagePrice}, theme (the current
// one's name), themes [{name, unlock}] (every shop theme in list order; unlock is "default", "gems", "facebook",
// "instagram" or "twitter"), themesUnlocked (names, in list order), themeCost (the next purchase's gems) and
// preferences {soundEnabled, musicEnabled, notation} (as stored for the next start), tutorial {completed,
// frame} (frame: the running frame's index, or the number of frames once completed) and idlePopup {reward
// {coreValue, coreExponent, text}} (null while the popup is hidden). A field whose component the
// scene lacks (or every field, without a controller) is null.
nlohmann::json GameStateReport(const GameController* controller);

}  // namespace gf
