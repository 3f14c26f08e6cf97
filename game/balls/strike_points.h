#pragma once

#include <cstdint>

namespace gf {

// The points one strike credits: earning x multiplier in single precision, rounded to the nearest whole
// number with halves to the even neighbour (1.5 x 5 = 7.5 credits 8, 1.5 x 3 = 4.5 credits 4), saturating at
// the ends of the 32-bit range.
int32_t StrikePoints(int32_t earning, float multiplier);

}  // namespace gf
