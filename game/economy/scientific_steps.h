#pragma once

#include <bit>
#include <cstdint>

namespace gf::scientific {

// A comparison of values with different exponents brings each to one digit before the point, dividing its
// mantissa by ten until it is below ten (at most this many times).
inline constexpr int kStepLimit = 100;

constexpr int Steps(double mantissa) {
  int steps = 0;
  while (mantissa >= 10 && steps < kStepLimit) {
    mantissa /= 10;
    ++steps;
  }
  return steps;
}

// The smallest positive double that needs at least `steps` divisions. The count only grows with the mantissa
// (each division rounds monotonically), so bisecting the bit patterns finds it, at compile time.
constexpr double FirstMantissaWithSteps(int steps) {
  uint64_t below = std::bit_cast<uint64_t>(1.0);
  uint64_t atOrAbove = std::bit_cast<uint64_t>(1e6);
  while (atOrAbove - below > 1) {
    const uint64_t middle = below + (atOrAbove - below) / 2;
    if (Steps(std::bit_cast<double>(middle)) >= steps)
      atOrAbove = middle;
    else
      below = middle;
  }
  return std::bit_cast<double>(atOrAbove);
}

inline constexpr double kTwoStepMantissa = FirstMantissaWithSteps(2);
inline constexpr double kThreeStepMantissa = FirstMantissaWithSteps(3);
static_assert(FirstMantissaWithSteps(1) == 10);

}  // namespace gf::scientific
