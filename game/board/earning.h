#pragma once

#include <cstdint>

namespace gf {

// The currency one ball strike on a shape of this rank earns before boosts:
// baseEarning x trunc(multiplier ^ rank), the power taken in single precision and cut toward zero before the
// multiplication (a multiplier of 2.5 gives 1, 2, 6, 15 times the base at ranks 0 to 3). Settings that would
// leave the 32-bit range saturate at its ends rather than wrap into a negative earning.
int32_t ShapeEarning(int32_t baseEarning, float multiplier, int rank);

}  // namespace gf
