#include "game/board/earning.h"

#include <cmath>
#include <limits>

namespace gf {

namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();

int64_t Saturated(int64_t value) { return value > kMax ? kMax : value < kMin ? kMin : value; }
}  // namespace

int32_t ShapeEarning(int32_t baseEarning, float multiplier, int rank) {
  const float power = std::pow(multiplier, static_cast<float>(rank));
  // A NaN or an out-of-range power cannot be converted; the earning then saturates instead.
  int64_t whole = 0;
  if (std::isnan(power))
    whole = 0;
  else if (power >= static_cast<float>(kMax))
    whole = kMax;
  else if (power <= static_cast<float>(kMin))
    whole = kMin;
  else
    whole = static_cast<int64_t>(std::trunc(power));
  return static_cast<int32_t>(Saturated(Saturated(whole) * baseEarning));
}

}  // namespace gf
