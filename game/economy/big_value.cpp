#include "game/economy/big_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace gf {

using big_value_detail::WrappingAdd;
using big_value_detail::WrappingSubtract;

namespace {

// The mantissa of a value `places` powers of ten lower, seen from the higher exponent.
double ShiftDown(double mantissa, uint64_t places) {
  constexpr uint64_t kLast = kPowersOfTen.size() - 1;
  if (places <= kLast) return mantissa / kPowersOfTen[places];
  if (!std::isfinite(mantissa)) return mantissa;
  // Far below the double's precision; dividing twice keeps the sign of the vanishing result.
  return mantissa / kPowersOfTen[kLast] / kPowersOfTen[std::min(places - kLast, kLast)];
}

// The mantissa of a value `places` powers of ten higher, seen from the lower exponent.
double ShiftUp(double mantissa, uint64_t places) {
  constexpr uint64_t kLast = kPowersOfTen.size() - 1;
  if (places <= kLast) return mantissa * kPowersOfTen[places];
  if (mantissa == 0 || std::isnan(mantissa)) return mantissa;
  return std::copysign(std::numeric_limits<double>::infinity(), mantissa);
}

double PowerOfTen(int64_t exponent) { return std::pow(10.0, static_cast<double>(exponent)); }

// Truncation toward zero, with everything beyond the integer type's range pinned to its bounds.
template <typename Int>
Int SaturatingTruncate(double number) {
  if (std::isnan(number)) return 0;
  constexpr double kUpperBound = -static_cast<double>(std::numeric_limits<Int>::min());  // 2^(bits-1)
  if (number >= kUpperBound) return std::numeric_limits<Int>::max();
  if (number <= -kUpperBound) return std::numeric_limits<Int>::min();
  return static_cast<Int>(number);
}

}  // namespace

void BigValue::LogSafetyTriggered() { log::Error("Safety triggered!"); }

int BigValue::Safety() {
  const int64_t slot = counterSlot_;
  constexpr int64_t kIntRange = int64_t{1} << 32;
  if (slot > kCountBias - kIntRange && slot < kCountBias + kIntRange) return static_cast<int>(slot - kCountBias);
  // The mantissa of a quick comparison's second operand: below the three-step threshold, so zero to two.
  const double mantissa = std::bit_cast<double>(slot);
  return int{mantissa >= 10} + int{mantissa >= scientific::kTwoStepMantissa};
}

// The steps are counted locally and published once at the end: nothing can look at the counter in between,
// and the shared cap is reached at most once per call.
void BigValue::NormalizeInFull(double mantissa) {
  coreValue = mantissa;
  int steps = 0;
  while (coreValue >= 1000 && steps < kSafetyLimit) {
    coreValue /= 1000;
    coreExponent = WrappingAdd(coreExponent, 3);
    ++steps;
  }
  while (coreValue < 1 && coreExponent >= 3 && steps < kSafetyLimit) {
    coreValue *= 1000;
    coreExponent -= 3;
    ++steps;
  }
  while (coreExponent % 3 != 0 && steps < kSafetyLimit) {
    coreValue *= 10;
    coreExponent = WrappingSubtract(coreExponent, 1);
    ++steps;
  }
  while (coreExponent < 0 && steps < kSafetyLimit) {
    coreValue /= 10;
    coreExponent += 1;
    ++steps;
  }
  // Zero is zero at exponent 0. Walking it down a thousand at a time stops at the cap above 10^300 (x - x
  // there), which would leave a zero at 10^30 that compares unequal to 0 and shows as "0.00No".
  if (coreValue == 0) coreExponent = 0;
  SetSafety(steps);
}

void BigValue::RegenerateInFull() {
  int steps = 0;
  while (coreExponent % 3 != 0) {
    coreValue *= 10;
    coreExponent = WrappingSubtract(coreExponent, 1);
    ++steps;
  }
  SetSafety(steps);
}

// Scaling the lower operand up to the higher exponent in one step replaces lowering the higher one a power of
// ten at a time and dividing the sum back up: that rounded the larger number dozens of times (x + 0 was not
// x for most x), and operands over 100 powers apart ran into the step cap, logged an error and left a result
// outside normal form, as when summing late-game prices from zero.
void BigValue::AddScaled(const BigValue& other) {
  const bool thisIsHigher = coreExponent >= other.coreExponent;
  const BigValue& high = thisIsHigher ? *this : other;
  const BigValue& low = thisIsHigher ? other : *this;
  const uint64_t gap = static_cast<uint64_t>(high.coreExponent) - static_cast<uint64_t>(low.coreExponent);
  const double sum = high.coreValue + ShiftDown(low.coreValue, gap);
  coreExponent = high.coreExponent;
  Normalize(sum);
  int steps = 0;
  while (coreExponent % 3 != 0 && steps < kSafetyLimit) {
    coreValue *= 10;
    coreExponent = WrappingSubtract(coreExponent, 1);
    ++steps;
  }
  SetSafety(steps);
}

// The subtrahend is scaled to this exponent in one step, for the reasons given at AddScaled; stopping its
// alignment after 100 steps would also subtract a far larger value as a 10^100-th of itself.
void BigValue::SubtractScaled(const BigValue& other) {
  double aligned = other.coreValue;
  if (other.coreExponent < coreExponent)
    aligned =
        ShiftDown(other.coreValue, static_cast<uint64_t>(coreExponent) - static_cast<uint64_t>(other.coreExponent));
  else if (other.coreExponent > coreExponent)
    aligned = ShiftUp(other.coreValue, static_cast<uint64_t>(other.coreExponent) - static_cast<uint64_t>(coreExponent));
  coreValue -= aligned;
  Regenerate();
  Normalize(coreValue);
}

namespace {

// One operand brought to scientific form on a copy, counting the divisions. The exponent saturates instead of
// wrapping: a mantissa of 500 at the largest exponent must not compare below 1.
struct Scientific {
  double mantissa;
  int64_t exponent;
};
Scientific ToScientific(const BigValue& value) {
  Scientific scientific{value.coreValue, value.coreExponent};
  int steps = 0;
  while (scientific.mantissa >= 10 && steps < BigValue::kSafetyLimit) {
    scientific.mantissa /= 10;
    if (scientific.exponent < std::numeric_limits<int64_t>::max()) ++scientific.exponent;
    ++steps;
  }
  BigValue::SetSafety(steps);
  return scientific;
}

}  // namespace

bool BigValue::CompareInFull(const BigValue& a, const BigValue& b, bool greater) {
  if (a.coreExponent == b.coreExponent) return greater ? a.coreValue > b.coreValue : a.coreValue < b.coreValue;
  const Scientific left = ToScientific(a);
  const Scientific right = ToScientific(b);
  if (left.exponent == right.exponent) return greater ? left.mantissa > right.mantissa : left.mantissa < right.mantissa;
  return greater ? left.exponent > right.exponent : left.exponent < right.exponent;
}

BigValue BigValue::Pow(const BigValue& base, int power) {
  if (power == 0) return BigValue(1);
  BigValue product = base;
  const int64_t multiplications = std::abs(static_cast<int64_t>(power)) - 1;
  for (int64_t i = 0; i < multiplications; ++i) product.MultiplyValue(base);
  if (power > 0) return product;
  BigValue reciprocal(1);
  reciprocal.DivideValue(product);
  return reciprocal;
}

size_t BigValue::GetHashCode() const {
  // +0 and -0 compare equal, so they must hash alike.
  const double mantissa = coreValue == 0 ? 0.0 : coreValue;
  const uint64_t bits = std::bit_cast<uint64_t>(mantissa);
  const uint64_t exponent = static_cast<uint64_t>(coreExponent);
  return std::hash<uint64_t>{}(bits ^ (exponent * 0x9E3779B97F4A7C15ull + (bits << 6) + (bits >> 2)));
}

int64_t BigValue::ToLong() const { return SaturatingTruncate<int64_t>(coreValue * PowerOfTen(coreExponent)); }

int32_t BigValue::ToInt() const {
  const int64_t mantissa = SaturatingTruncate<int32_t>(coreValue);
  const int64_t scale = SaturatingTruncate<int32_t>(PowerOfTen(coreExponent));
  return SaturatingTruncate<int32_t>(static_cast<double>(mantissa * scale));
}

float BigValue::ToFloat() const { return static_cast<float>(coreValue) * static_cast<float>(PowerOfTen(coreExponent)); }

}  // namespace gf
