#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/services/number_culture.h"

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
  BigValue(double number);  // NOLINT(google-explicit-constructor): currency converts from plain numbers
  // The raw pair, not normalised (the save reader and tests need exact fields).
  static constexpr BigValue FromFields(double coreValue, int64_t coreExponent) {
    BigValue fields;
    fields.coreValue = coreValue;
    fields.coreExponent = coreExponent;
    return fields;
  }

  // The process-wide step counter of the normalising loops. Setting it to 100 or more logs
  // "Safety triggered!" at error level (once per such setting).
  static int Safety();
  static void SetSafety(int steps);
  // Steps after which a guarded loop stops.
  static constexpr int kSafetyLimit = 100;

  // The `value` getter: Regenerate(), then the mantissa (not the magnitude; read magnitudes with ToLong,
  // ToInt or the comparisons).
  double Value();
  // The `value` setter: coreValue = mantissa, coreExponent kept, then normalised (at most 100 steps).
  void Normalize(double mantissa);
  // Lowers coreExponent to the multiple of 3 at or below it (remainder taken with the exponent's sign),
  // scaling the mantissa to match. At most two steps; never hits the step cap.
  void Regenerate();
  // Copies both fields of `other`, then Regenerate().
  void SetValue(const BigValue& other);

  // In-place arithmetic; each normalises its result.
  void AddValue(const BigValue& other);
  void SubtractValue(const BigValue& other);
  void MultiplyValue(const BigValue& other);
  // Dividing by a zero mantissa leaves the number unchanged.
  void DivideValue(const BigValue& other);

  // 1 x 10^(largest int64).
  static constexpr BigValue MaxValue() { return FromFields(1, INT64_MAX); }
  // 1 for power 0; else base multiplied into itself |power| - 1 times, and 1 divided by that for a negative
  // power. Linear in |power|.
  static BigValue Pow(const BigValue& base, int power);
  // The smaller (first on a tie) / the larger (first on a tie).
  static BigValue Min(const BigValue& a, const BigValue& b);
  static BigValue Max(const BigValue& a, const BigValue& b);

  // Same as ==; for callers that spell equality as a call.
  bool Equals(const BigValue& other) const { return *this == other; }
  // Equal for values that are ==.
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
  // above it two decimals and the magnitude name ("1.50K"). The no-argument forms use the current number
  // culture (see number_format.h); English until the localisation hands over another.
  std::string ValueString() const;
  std::string ValueString(const NumberCulture& culture) const;
  // Like ValueString, but amounts below 100 at exponent 0 keep two decimals ("12.50").
  std::string ValueStringDecimal() const;
  std::string ValueStringDecimal(const NumberCulture& culture) const;

  // Exact field equality (as doubles): (5, 3) is not (5000, 0).
  friend bool operator==(const BigValue& a, const BigValue& b) {
    return a.coreExponent == b.coreExponent && a.coreValue == b.coreValue;
  }
  friend bool operator!=(const BigValue& a, const BigValue& b) { return !(a == b); }
  friend bool operator<(const BigValue& a, const BigValue& b);
  friend bool operator>(const BigValue& a, const BigValue& b);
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
};

static_assert(std::is_trivially_copyable_v<BigValue>);
static_assert(sizeof(BigValue) == 16);

}  // namespace gf

template <>
struct std::hash<gf::BigValue> {
  size_t operator()(const gf::BigValue& value) const noexcept { return value.GetHashCode(); }
};
