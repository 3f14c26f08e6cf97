// The display texts of BigValue: "999", "1.00K", "12.35M".
#include <cmath>
#include <string>

#include "game/economy/big_value.h"
#include "game/economy/exponent.h"
#include "game/economy/number_format.h"

namespace gf {

std::string BigValue::ValueString() const { return ValueString(CurrentNumberCulture()); }

std::string BigValue::ValueString(const NumberCulture& culture) const {
  std::string text;
  if (coreExponent >= -2 && coreExponent <= 2) {
    AppendWholeNumber(text, coreValue, culture);
    return text;
  }
  if (coreExponent < 0) {
    // Only hand-made fields get here (every operation lowers exponents to 0); the table has no row for
    // them, so show the amount itself, which is a fraction of the mantissa.
    AppendWholeNumber(text, coreValue * std::pow(10.0, static_cast<double>(coreExponent)), culture);
    return text;
  }
  const auto& names = Exponent::Exponents();
  const int64_t row = coreExponent / 3;
  if (row < static_cast<int64_t>(names.size())) {
    AppendTwoDecimals(text, coreValue, culture, names[static_cast<size_t>(row)].abbr);
    return text;
  }
  // Past the last name (10^312 and up), count in units of the last one: 10^312 is "1000.00Ducn".
  const double beyond = static_cast<double>(coreExponent - Exponent::ExponentMax);
  AppendTwoDecimals(text, coreValue * std::pow(10.0, beyond), culture, names.back().abbr);
  return text;
}

std::string BigValue::ValueStringDecimal() const { return ValueStringDecimal(CurrentNumberCulture()); }

std::string BigValue::ValueStringDecimal(const NumberCulture& culture) const {
  if (coreValue < 100 && coreExponent == 0) {
    std::string text;
    AppendTwoDecimals(text, coreValue, culture);
    return text;
  }
  return ValueString(culture);
}

}  // namespace gf
