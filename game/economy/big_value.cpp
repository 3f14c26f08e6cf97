#include "game/economy/big_value.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace gf {

namespace {

int safetySteps = 0;

// One counted step of a guarded loop.
void CountStep() { BigValue::SetSafety(safetySteps + 1); }
bool StepsLeft() { return safetySteps < BigValue::kSafetyLimit; }

double PowerOfTen(int64_t exponent) { return std::pow(10.0, static_cast<double>(exponent)); }

// Truncation toward zero into [lowest, highest], the bounds standing in for everything beyond them.
template <typename Int>
Int SaturatingTruncate(double number) {
  if (std::isnan(number)) return 0;
  constexpr double kUpperBound = -static_cast<double>(std::numeric_limits<Int>::min());  // 2^(bits-1)
  if (number >= kUpperBound) return std::numeric_limits<Int>::max();
  if (number <= -kUpperBound) return std::numeric_limits<Int>::min();
  return static_cast<Int>(number);
}

}  // namespace

BigValue::BigValue(double number) { Normalize(number); }

int BigValue::Safety() { return safetySteps; }

void BigValue::SetSafety(int steps) {
  safetySteps = steps;
  if (steps >= kSafetyLimit) log::Error("Safety triggered!");
}

double BigValue::Value() {
  Regenerate();
  return coreValue;
}

void BigValue::Normalize(double mantissa) {
  coreValue = mantissa;
  SetSafety(0);
  while (coreValue >= 1000 && StepsLeft()) {
    coreValue /= 1000;
    coreExponent += 3;
    CountStep();
  }
  while (coreValue < 1 && coreExponent >= 3 && StepsLeft()) {
    coreValue *= 1000;
    coreExponent -= 3;
    CountStep();
  }
  while (coreExponent % 3 != 0 && StepsLeft()) {
    coreValue *= 10;
    coreExponent -= 1;
    CountStep();
  }
  while (coreExponent < 0 && StepsLeft()) {
    coreValue /= 10;
    coreExponent += 1;
    CountStep();
  }
}

void BigValue::Regenerate() {
  SetSafety(0);
  while (coreExponent % 3 != 0) {
    coreValue *= 10;
    coreExponent -= 1;
    CountStep();
  }
}

void BigValue::SetValue(const BigValue& other) {
  coreValue = other.coreValue;
  coreExponent = other.coreExponent;
  Regenerate();
}

void BigValue::AddValue(const BigValue& other) {
  const bool thisIsHigher = coreExponent >= other.coreExponent;
  BigValue high = thisIsHigher ? *this : other;
  const BigValue low = thisIsHigher ? other : *this;
  double sum;
  if (coreExponent == other.coreExponent) {
    sum = coreValue + other.coreValue;
  } else {
    SetSafety(0);
    do {
      high.coreExponent -= 1;
      high.coreValue *= 10;
      CountStep();
    } while (high.coreExponent > low.coreExponent && StepsLeft());
    coreExponent = high.coreExponent;
    sum = low.coreValue + high.coreValue;
  }
  Normalize(sum);
  SetSafety(0);
  while (coreExponent % 3 != 0 && StepsLeft()) {
    coreValue *= 10;
    coreExponent -= 1;
    CountStep();
  }
}

void BigValue::SubtractValue(const BigValue& other) {
  BigValue aligned = other;
  if (aligned.coreExponent < coreExponent) {
    SetSafety(0);
    while (aligned.coreExponent < coreExponent && StepsLeft()) {
      aligned.coreExponent += 1;
      aligned.coreValue /= 10;
      CountStep();
    }
  } else if (aligned.coreExponent > coreExponent) {
    SetSafety(0);
    while (aligned.coreExponent > coreExponent && StepsLeft()) {
      aligned.coreExponent -= 1;
      aligned.coreValue *= 10;
      CountStep();
    }
  }
  coreValue -= aligned.coreValue;
  Regenerate();
  Normalize(coreValue);
}

void BigValue::MultiplyValue(const BigValue& other) {
  coreValue *= other.coreValue;
  coreExponent += other.coreExponent;
  Regenerate();
  Normalize(coreValue);
}

void BigValue::DivideValue(const BigValue& other) {
  if (other.coreValue != 0) {
    coreValue /= other.coreValue;
    coreExponent -= other.coreExponent;
  }
  Regenerate();
  Normalize(coreValue);
}

namespace {

// Brings a copy to one digit before the point (mantissas of 10 or more only), counting steps.
BigValue Scientific(BigValue number) {
  BigValue::SetSafety(0);
  while (number.coreValue >= 10 && StepsLeft()) {
    number.coreValue /= 10;
    number.coreExponent += 1;
    CountStep();
  }
  return number;
}

}  // namespace

bool operator>(const BigValue& a, const BigValue& b) {
  if (a.coreExponent == b.coreExponent) return a.coreValue > b.coreValue;
  const BigValue left = Scientific(a);
  const BigValue right = Scientific(b);
  if (left.coreExponent == right.coreExponent) return left.coreValue > right.coreValue;
  return left.coreExponent > right.coreExponent;
}

bool operator<(const BigValue& a, const BigValue& b) {
  if (a.coreExponent == b.coreExponent) return a.coreValue < b.coreValue;
  const BigValue left = Scientific(a);
  const BigValue right = Scientific(b);
  if (left.coreExponent == right.coreExponent) return left.coreValue < right.coreValue;
  return left.coreExponent < right.coreExponent;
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

BigValue BigValue::Min(const BigValue& a, const BigValue& b) { return a <= b ? a : b; }
BigValue BigValue::Max(const BigValue& a, const BigValue& b) { return a >= b ? a : b; }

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
