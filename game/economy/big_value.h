#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/services/number_culture.h"
#include "game/economy/number_notation.h"
#include "game/economy/powers_of_ten.h"
#include "game/economy/scientific_steps.h"

namespace gf {

// The currency number: coreValue x 10^coreExponent. Idle balances outgrow every integer type, so the
// mantissa is a double and the power of ten a separate 64-bit integer that every operation keeps at a
// multiple of 3 (so the magnitude names of Exponent line up with it).
//
// Normal form (what the value setter produces when no step cap intervenes):
//  - coreExponent is 0 or a positive multiple of 3;
//  - at coreExponent >= 3, 1 <= coreValue < 1000;
//  - at coreExponent 0, coreValue is anything below 1000: fractions, zero and negatives. Negative numbers
//    always live at exponent 0, whatever their size.
//
// Every normalising loop counts its steps in one process-wide counter (Safety) and gives up after 100, so a
// non-finite or extreme double costs a bounded amount of work and leaves "Safety triggered!" in the error log.
// A plain value: trivially copyable, no allocation in any operation. Main thread only (the counter is shared).
struct BigValue {
  double coreValue = 0;
  int64_t coreExponent = 0;

  // Zero.
  constexpr BigValue() = default;
  // The double, normalised (integers convert through double).
  BigValue(double number) { Normalize(number); }  // NOLINT(google-explicit-constructor): plain numbers convert
  // The raw pair, not normalised (the save reader and tests need exact fields).
  static constexpr BigValue FromFields(double coreValue, int64_t coreExponent) {
    BigValue fields;
    fields.coreValue = coreValue;
    fields.coreExponent = coreExponent;
    return fields;
  }

  // The process-wide step counter: each normalising loop group sets it to 0 and counts its steps in it.
  // Setting it to 100 or more logs "Safety triggered!" at error level (once per such setting).
  static int Safety();
  static void SetSafety(int steps) {
    counterSlot_ = kCountBias + steps;
    if (steps >= kSafetyLimit) LogSafetyTriggered();
  }
  // Steps after which a guarded loop stops.
  static constexpr int kSafetyLimit = scientific::kStepLimit;

  // The `value` getter: Regenerate(), then the mantissa (not the magnitude; read magnitudes with ToLong,
  // ToInt or the comparisons).
  double Value() {
    Regenerate();
    return coreValue;
  }
  // The `value` setter: coreValue = mantissa with coreExponent kept, then normalised, one shared count of at
  // most 100 steps over four loops: divide by 1000 while >= 1000; multiply by 1000 while below 1 at an
  // exponent of 3 or more; lower the exponent one at a time to a multiple of 3; raise a negative exponent to
  // 0 one at a time, dividing by ten. A cap leaves the value numerically right but outside normal form; a
  // zero always ends at exponent 0.
  void Normalize(double mantissa);
  // Lowers coreExponent to the multiple of 3 at or below it (remainder taken with the exponent's sign),
  // multiplying the mantissa by ten per step. At most two steps; never hits the cap.
  void Regenerate();
  // Copies both fields of `other`, then Regenerate().
  void SetValue(const BigValue& other) {
    *this = other;
    Regenerate();
  }

  // In-place arithmetic; each normalises its result. Addition and subtraction scale the operand of the lower
  // exponent to the higher one in one step, so x + 0 is x and far smaller operands vanish without error.
  void AddValue(const BigValue& other);
  void SubtractValue(const BigValue& other);
  void MultiplyValue(const BigValue& other);
  // Dividing by a zero mantissa leaves the number unchanged (and normalised).
  void DivideValue(const BigValue& other);

  // 1 x 10^(largest int64).
  static constexpr BigValue MaxValue() { return FromFields(1, INT64_MAX); }
  // 1 for power 0; else base multiplied into itself |power| - 1 times, and 1 divided by that product for a
  // negative power. Linear in |power|.
  static BigValue Pow(const BigValue& base, int power);
  // Min: a when a <= b, else b. Max: a when a >= b, else b.
  static BigValue Min(const BigValue& a, const BigValue& b) { return a <= b ? a : b; }
  static BigValue Max(const BigValue& a, const BigValue& b) { return a >= b ? a : b; }

  // Same as ==; for callers that spell equality as a call.
  bool Equals(const BigValue& other) const { return *this == other; }
  // Equal for values that are == (+0 and -0 alike).
  size_t GetHashCode() const;

  // coreValue x 10^coreExponent in double precision, truncated toward zero. Magnitudes outside the 64-bit
  // range saturate to INT64_MAX / INT64_MIN; NaN gives 0.
  int64_t ToLong() const;
  // The mantissa truncated to an int, times 10^coreExponent truncated to an int: 1.5 thousand is 1000.
  // Results outside the 32-bit range saturate to INT32_MAX / INT32_MIN; NaN gives 0.
  int32_t ToInt() const;
  // The mantissa as a float times 10^coreExponent as a float.
  float ToFloat() const;

  // Display text: below a thousand a whole number with group separators ("1,000" after rounding 999.6),
  // above it two decimals and, in the names notation, the magnitude name ("1.50K"; from 10^312, past the last
  // name, the scientific "4.25e600"), or "e" and the power of ten in the scientific ("1.50e7") and engineering
  // ("15.00e6") notations. Forms without a culture or notation use the current ones (number_format.h,
  // number_notation.h): English and the names until the player's are applied.
  std::string ValueString() const;
  std::string ValueString(const NumberCulture& culture) const;
  std::string ValueString(const NumberCulture& culture, NumberNotation notation) const;
  // Like ValueString, but amounts below 100 at exponent 0 keep two decimals ("12.50").
  std::string ValueStringDecimal() const;
  std::string ValueStringDecimal(const NumberCulture& culture) const;

  // Exact field equality (as doubles): (5, 3) is not (5000, 0).
  friend bool operator==(const BigValue& a, const BigValue& b) {
    return a.coreExponent == b.coreExponent && a.coreValue == b.coreValue;
  }
  friend bool operator!=(const BigValue& a, const BigValue& b) { return !(a == b); }
  // Equal exponents compare mantissas; otherwise the exponents of both brought to scientific form (one digit
  // before the point, dividing by ten at most 100 times) decide, and their mantissas when those are equal.
  friend bool operator<(const BigValue& a, const BigValue& b) { return Compare<false>(a, b); }
  friend bool operator>(const BigValue& a, const BigValue& b) { return Compare<true>(a, b); }
  // -1, 0 or 1: (*this > other) - (*this < other) in one pass, with the same effect on the counter. 0 means
  // neither is greater, which is not always == ((5, 3) against (5000, 0)).
  int CompareTo(const BigValue& other) const;
  friend bool operator<=(const BigValue& a, const BigValue& b) { return a < b || a == b; }
  friend bool operator>=(const BigValue& a, const BigValue& b) { return a > b || a == b; }

  friend BigValue operator+(BigValue a, const BigValue& b) {
    a.AddValue(b);
    return a;
  }
  friend BigValue operator-(BigValue a, const BigValue& b) {
    a.SubtractValue(b);
    return a;
  }
  friend BigValue operator*(BigValue a, const BigValue& b) {
    a.MultiplyValue(b);
    return a;
  }
  friend BigValue operator/(BigValue a, const BigValue& b) {
    a.DivideValue(b);
    return a;
  }

 private:
  // The counter, as kCountBias + count, or, after a quick comparison across exponents, the bits of b's
  // mantissa: they are below those of 1000 or negative, never near the bias, and Safety() works out their
  // division count only when it is read, which spares every comparison the counting.
  static constexpr int64_t kCountBias = int64_t{0x7000} << 48;
  static inline int64_t counterSlot_ = kCountBias;
  static void LogSafetyTriggered();

  // Arithmetic and comparisons run for every ball strike and every price shown, so the cases that values in
  // normal form meet stay inline and free of branches on the mantissa (which no predictor can guess); each
  // does exactly what the loops would. Everything else goes to the full, out-of-line forms.

  // Sets both fields and returns true when the quick form applies; leaves this untouched otherwise.
  bool TryNormalizeQuickly(double mantissa, int64_t exponent);
  void NormalizeInFull(double mantissa);
  void RegenerateInFull();
  void AddScaled(const BigValue& other);
  void SubtractScaled(const BigValue& other);
  static bool QuickComparisonApplies(double aMantissa, double bMantissa, uint64_t exponentGap);
  template <bool kGreater>
  static bool Compare(const BigValue& a, const BigValue& b);
  static bool CompareInFull(const BigValue& a, const BigValue& b, bool greater);
};

static_assert(std::is_trivially_copyable_v<BigValue>);
static_assert(sizeof(BigValue) == 16);

// Exponent sums wrap like the 64-bit integers they are (only hand-made exponents near the limits get there).
namespace big_value_detail {
constexpr int64_t WrappingAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrappingSubtract(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
// Picks by masking instead of jumping: the compiler may turn a plain select into a branch, and which operand
// is higher is a coin toss for the branch predictor.
inline int64_t Choose(bool condition, int64_t ifTrue, int64_t ifFalse) {
  const uint64_t mask = uint64_t{0} - static_cast<uint64_t>(condition);
  return static_cast<int64_t>((static_cast<uint64_t>(ifTrue) & mask) | (static_cast<uint64_t>(ifFalse) & ~mask));
}
}  // namespace big_value_detail

// At most one step of the first two loops and none of the others: exponent already a non-negative multiple
// of 3, and a mantissa that one division or multiplication by 1000 (or none) brings into range.
inline bool BigValue::TryNormalizeQuickly(double mantissa, int64_t exponent) {
  // One unsigned test rejects negative exponents and those a step up would carry past the int64 range.
  if (static_cast<uint64_t>(exponent) > static_cast<uint64_t>(INT64_MAX - 3) || exponent % 3 != 0 ||
      !(mantissa < 999999) || (exponent != 0 && !(mantissa >= 0.001)))
    return false;
  const bool divide = mantissa >= 1000;
  const bool multiply = mantissa < 1 && exponent >= 3;
  // Dividing or multiplying by 1 is exact, so one expression covers all three cases without a jump.
  static constexpr double kStep[2] = {1, 1000};
  coreValue = mantissa / kStep[divide] * kStep[multiply];
  coreExponent = exponent + 3 * static_cast<int64_t>(divide) - 3 * static_cast<int64_t>(multiply);
  counterSlot_ = kCountBias + int64_t{divide} + int64_t{multiply};
  return true;
}

inline void BigValue::Normalize(double mantissa) {
  if (!TryNormalizeQuickly(mantissa, coreExponent)) NormalizeInFull(mantissa);
}

inline void BigValue::Regenerate() {
  if (coreExponent % 3 == 0)
    counterSlot_ = kCountBias;
  else
    RegenerateInFull();
}

// Scaling by 10^-0 = 1 is exact, so each operand takes its factor from the table and neither needs a jump.
// The indices are masked rather than chosen: the compiler would otherwise branch on which operand is higher
// (a coin toss) to skip the multiplication by 1.
inline void BigValue::AddValue(const BigValue& other) {
  const uint64_t thisIsLowerMask = uint64_t{0} - static_cast<uint64_t>(coreExponent < other.coreExponent);
  const uint64_t difference = static_cast<uint64_t>(coreExponent) - static_cast<uint64_t>(other.coreExponent);
  const uint64_t gap = (difference ^ thisIsLowerMask) - thisIsLowerMask;
  if (gap < kNegativePowersOfTen.size()) {
    const double sum = coreValue * kNegativePowersOfTen[gap & thisIsLowerMask] +
                       other.coreValue * kNegativePowersOfTen[gap & ~thisIsLowerMask];
    const int64_t higherExponent = big_value_detail::Choose(thisIsLowerMask != 0, other.coreExponent, coreExponent);
    if (TryNormalizeQuickly(sum, higherExponent)) {
      counterSlot_ = kCountBias;  // the closing exponent loop found nothing to do
      return;
    }
  }
  AddScaled(other);
}

inline void BigValue::SubtractValue(const BigValue& other) {
  const uint64_t otherIsHigherMask = uint64_t{0} - static_cast<uint64_t>(other.coreExponent > coreExponent);
  const uint64_t difference = static_cast<uint64_t>(coreExponent) - static_cast<uint64_t>(other.coreExponent);
  const uint64_t gap = (difference ^ otherIsHigherMask) - otherIsHigherMask;
  // Regenerate has nothing to do whenever the quick form applies.
  if (gap < kPowersOfTen.size()) {
    const double* scales = otherIsHigherMask != 0 ? kPowersOfTen.data() : kNegativePowersOfTen.data();
    if (TryNormalizeQuickly(coreValue - other.coreValue * scales[gap], coreExponent)) return;
  }
  SubtractScaled(other);
}

inline void BigValue::MultiplyValue(const BigValue& other) {
  const double product = coreValue * other.coreValue;
  const int64_t exponent = big_value_detail::WrappingAdd(coreExponent, other.coreExponent);
  if (TryNormalizeQuickly(product, exponent)) return;  // Regenerate would have found nothing to do
  coreValue = product;
  coreExponent = exponent;
  Regenerate();
  NormalizeInFull(coreValue);
}

inline void BigValue::DivideValue(const BigValue& other) {
  if (other.coreValue != 0) {
    const double quotient = coreValue / other.coreValue;
    const int64_t exponent = big_value_detail::WrappingSubtract(coreExponent, other.coreExponent);
    if (TryNormalizeQuickly(quotient, exponent)) return;
    coreValue = quotient;
    coreExponent = exponent;
  }
  Regenerate();
  Normalize(coreValue);
}

// Equal exponents compare the mantissas and leave the counter alone, whatever the mantissas. Across
// exponents, when both mantissas take at most two divisions (below the three-step threshold, as every
// normal-form mantissa is) and the exponents are at least 3 apart, the scientific exponents are ordered like
// the exponents themselves: b's division count is needed only for the counter, and is kept as b's mantissa.
//
// Mantissas are tested against the threshold as signed bit patterns: ordered like the doubles for positive
// ones, below the threshold for negative ones (a negative NaN included, which the full form also treats as
// taking no division), above it for a positive NaN, which takes the full form.
//
// The counter is written at one fixed address, behind the test on the exponents: a store whose address
// depended on the operands would hold back every later load until the operands had been compared, and cost
// more than the whole comparison.
inline bool BigValue::QuickComparisonApplies(double aMantissa, double bMantissa, uint64_t exponentGap) {
  constexpr int64_t kThree = std::bit_cast<int64_t>(scientific::kThreeStepMantissa);
  const int64_t larger = std::max(std::bit_cast<int64_t>(aMantissa), std::bit_cast<int64_t>(bMantissa));
  // The gap wraps: -2..2 land on 0..4, the only gaps that a division count could bridge.
  return (larger < kThree) & (exponentGap + 2 > 4);
}

template <bool kGreater>
bool BigValue::Compare(const BigValue& a, const BigValue& b) {
  // Fields read once into locals: the counter is an int64_t too, so after its store the compiler would read
  // them again.
  const double aMantissa = a.coreValue;
  const double bMantissa = b.coreValue;
  const int64_t aExponent = a.coreExponent;
  const int64_t bExponent = b.coreExponent;
  if (aExponent == bExponent) {
    if constexpr (kGreater)
      return aMantissa > bMantissa;
    else
      return aMantissa < bMantissa;
  }
  const uint64_t gap = static_cast<uint64_t>(aExponent) - static_cast<uint64_t>(bExponent);
  if (!QuickComparisonApplies(aMantissa, bMantissa, gap)) [[unlikely]]
    return CompareInFull(a, b, kGreater);
  counterSlot_ = std::bit_cast<int64_t>(bMantissa);
  if constexpr (kGreater)
    return aExponent > bExponent;
  else
    return aExponent < bExponent;
}

inline int BigValue::CompareTo(const BigValue& other) const {
  const double aMantissa = coreValue;
  const double bMantissa = other.coreValue;
  const int64_t aExponent = coreExponent;
  const int64_t bExponent = other.coreExponent;
  if (aExponent == bExponent) return int{aMantissa > bMantissa} - int{aMantissa < bMantissa};
  const uint64_t gap = static_cast<uint64_t>(aExponent) - static_cast<uint64_t>(bExponent);
  if (!QuickComparisonApplies(aMantissa, bMantissa, gap)) [[unlikely]]
    return int{CompareInFull(*this, other, true)} - int{CompareInFull(*this, other, false)};
  counterSlot_ = std::bit_cast<int64_t>(bMantissa);
  return int{aExponent > bExponent} - int{aExponent < bExponent};
}

}  // namespace gf

template <>
struct std::hash<gf::BigValue> {
  size_t operator()(const gf::BigValue& value) const noexcept { return value.GetHashCode(); }
};
