#pragma once

// The normalising and comparing loops of BigValue written out plainly, one step at a time, to hold the quick
// inline forms of the real type to: they must leave the same bits and the same step count.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/economy/big_value.h"

namespace gf::reference {

struct Result {
  double coreValue;
  int64_t coreExponent;
  int steps;  // the counter the last loop group leaves
};

inline int64_t Wrap(int64_t exponent, int64_t delta) {
  return static_cast<int64_t>(static_cast<uint64_t>(exponent) + static_cast<uint64_t>(delta));
}

inline Result Normalize(double mantissa, int64_t exponent) {
  Result r{mantissa, exponent, 0};
  for (; r.coreValue >= 1000 && r.steps < 100; ++r.steps) {
    r.coreValue /= 1000;
    r.coreExponent = Wrap(r.coreExponent, 3);
  }
  for (; r.coreValue < 1 && r.coreExponent >= 3 && r.steps < 100; ++r.steps) {
    r.coreValue *= 1000;
    r.coreExponent -= 3;
  }
  for (; r.coreExponent % 3 != 0 && r.steps < 100; ++r.steps) {
    r.coreValue *= 10;
    r.coreExponent = Wrap(r.coreExponent, -1);
  }
  for (; r.coreExponent < 0 && r.steps < 100; ++r.steps) {
    r.coreValue /= 10;
    r.coreExponent += 1;
  }
  if (r.coreValue == 0) r.coreExponent = 0;  // a zero the cap stopped above 10^300 is still zero
  return r;
}

inline Result Regenerate(double mantissa, int64_t exponent) {
  Result r{mantissa, exponent, 0};
  for (; r.coreExponent % 3 != 0; ++r.steps) {
    r.coreValue *= 10;
    r.coreExponent = Wrap(r.coreExponent, -1);
  }
  return r;
}

// MultiplyValue and DivideValue: combine, Regenerate, then set the value (Normalize) from the mantissa.
inline Result Multiply(BigValue a, const BigValue& b) {
  const Result regenerated = Regenerate(a.coreValue * b.coreValue, Wrap(a.coreExponent, b.coreExponent));
  return Normalize(regenerated.coreValue, regenerated.coreExponent);
}
inline Result Divide(BigValue a, const BigValue& b) {
  if (b.coreValue != 0) {
    a.coreValue /= b.coreValue;
    a.coreExponent =
        static_cast<int64_t>(static_cast<uint64_t>(a.coreExponent) - static_cast<uint64_t>(b.coreExponent));
  }
  const Result regenerated = Regenerate(a.coreValue, a.coreExponent);
  return Normalize(regenerated.coreValue, regenerated.coreExponent);
}

struct Comparison {
  bool result;
  bool counted;  // false when the exponents are equal: the counter is not touched
  int steps;     // b's divisions
};
inline Comparison Compare(const BigValue& a, const BigValue& b, bool greater) {
  if (a.coreExponent == b.coreExponent)
    return {greater ? a.coreValue > b.coreValue : a.coreValue < b.coreValue, false, 0};
  auto scientific = [](BigValue v, int& steps) {
    for (steps = 0; v.coreValue >= 10 && steps < 100; ++steps) {
      v.coreValue /= 10;
      if (v.coreExponent < std::numeric_limits<int64_t>::max()) ++v.coreExponent;
    }
    return v;
  };
  int aSteps = 0;
  int bSteps = 0;
  const BigValue left = scientific(a, aSteps);
  const BigValue right = scientific(b, bSteps);
  if (left.coreExponent == right.coreExponent)
    return {greater ? left.coreValue > right.coreValue : left.coreValue < right.coreValue, true, bSteps};
  return {greater ? left.coreExponent > right.coreExponent : left.coreExponent < right.coreExponent, true, bSteps};
}

// Bit for bit (so -0 differs from 0); any two NaNs match, since which operand's NaN a product carries is
// up to the compiler.
inline bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

}  // namespace gf::reference
