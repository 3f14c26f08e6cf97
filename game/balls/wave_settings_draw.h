#pragma once

#include <optional>

#include "engine/core/random.h"
#include "game/core/game_settings.h"
#include "game/persistence/wave_settings.h"

namespace gf {

// How many magnitudes the emitter angle draw tries before it settles for the widest-apart one it found. A tuning
// whose minimum difference is wider than half the half-angle range can leave no fitting magnitude at all.
inline constexpr int kMaxEmitterAngleDraws = 64;

// Draws the emitter angle of a new wave: a side (-1 or +1, even odds, drawn once), then magnitudes from
// SpawnerHalfAngle until side x magnitude lies at least SpawnerAngleMinimumDifference from the previous angle.
// Without a previous angle the first draw is taken. After kMaxEmitterAngleDraws misses the draw that lay farthest
// from the previous angle is taken, with a log line.
float DrawEmitterAngle(const BallSpawnSettingsGroup& spawn, std::optional<float> previousAngle, Random& random);

// A new wave's settings, drawn in this order: the emitter angle, then scale, health, start, spawn and end delays.
// Every pick comes from `random`, with the setting types' rules (MinMaxInt excludes its maximum).
WaveSettings DrawWaveSettings(const WaveSettingsGroup& settings, std::optional<float> previousAngle, Random& random);

}  // namespace gf
