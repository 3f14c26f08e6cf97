#pragma once

#include <cstdint>
#include <span>

#include "game/economy/big_value.h"

namespace gf {

// The score a wave's one-second average must reach, as plain formulas so they are checked without a scene.

// The growth factor of wave w: base + increment x (w / 10)^2, all in single precision.
float ThresholdFactor(float base, float increment, int wave);

// The computed threshold of a wave: the board's summed earnings (at least 1) times the factor, as a whole
// number. From minWave on the result is at least minThreshold; below that wave there is no floor.
int64_t ComputeThreshold(BigValue boardEarnings, float factor, int wave, int minWave, int minThreshold);

// The threshold in force: the hand-set entry for the first waves (wave 1 takes entry 0), the computed one after.
int64_t ThresholdInForce(std::span<const int> predefined, int wave, int64_t computed);

}  // namespace gf
