/*
 * Works out a strike's points in float and handles the values an integer cast cannot take before
 * casting.
 */
#include "game/balls/strike_points.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace gf {

int32_t StrikePoints(int32_t earning, float multiplier) {
  const float product = static_cast<float>(earning) * multiplier;
  // Zero times an infinite multiplier gives NaN, which would fail both comparisons below and reach
  // the cast.
  if (std::isnan(product)) return 0;
  // Under the default rounding mode nearbyint rounds halves to even.
  const float rounded = std::nearbyint(product);
  // As a float the 32-bit maximum becomes 2147483648, one past the real limit, so the test needs
  // >= to keep that value out of the cast.
  if (rounded >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace gf
