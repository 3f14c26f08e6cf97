// The display texts of BigValue: "999", "1.00K", "12.35M", or "1.23e7" and "12.35e6".
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/economy/big_value.h"
#include "game/economy/exponent.h"
#include "game/economy/number_format.h"

namespace gf {
namespace {

// The count of digits before the decimal mark once the magnitude is rounded to two decimals (1 for 9.994, 2 for
// 9.995): where a rounding carries into the next power of ten.
size_t RoundedWholeDigits(double magnitude) {
  const std::string shown = FormatTwoDecimals(magnitude, NumberCulture::English());
  const size_t mark = shown.find('.');
  return mark == std::string::npos ? shown.size() : mark;
}

// mantissa x 10^exponent as two decimals, "e" and a power of ten that is a multiple of step (1: scientific, a
// mantissa from 1 to below 10; 3: engineering, from 1 to below 1000). A rounding that reaches the next step
// moves into the power ("9.999e7" shows "1.00e8").
void AppendExponentForm(std::string& text, double mantissa, int64_t exponent, int step, const NumberCulture& culture) {
  if (!std::isfinite(mantissa) || mantissa == 0) {
    AppendTwoDecimals(text, mantissa, culture, fmt::format("e{}", exponent));
    return;
  }
  const int64_t shift = static_cast<int64_t>(std::floor(std::log10(std::fabs(mantissa))));
  const int64_t total = exponent > std::numeric_limits<int64_t>::max() - shift ? exponent : exponent + shift;
  // Floored to the step, negative powers included.
  int64_t power = total >= 0 ? total - total % step : total - ((total % step) + step) % step;
  double shown = mantissa / std::pow(10.0, static_cast<double>(power - exponent));
  if (RoundedWholeDigits(std::fabs(shown)) > static_cast<size_t>(step == 1 ? 1 : 3)) {
    shown /= std::pow(10.0, step);
    power += step;
  }
  AppendTwoDecimals(text, shown, culture, fmt::format("e{}", power));
}

}  // namespace

std::string BigValue::ValueString() const { return ValueString(CurrentNumberCulture(), CurrentNumberNotation()); }

std::string BigValue::ValueString(const NumberCulture& culture) const {
  return ValueString(culture, CurrentNumberNotation());
}

std::string BigValue::ValueString(const NumberCulture& culture, NumberNotation notation) const {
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
  if (notation != NumberNotation::Names) {
    AppendExponentForm(text, coreValue, coreExponent, notation == NumberNotation::Scientific ? 1 : 3, culture);
    return text;
  }
  const auto& names = Exponent::Exponents();
  const int64_t row = coreExponent / 3;
  if (row < static_cast<int64_t>(names.size())) {
    AppendTwoDecimals(text, coreValue, culture, names[static_cast<size_t>(row)].abbr);
    return text;
  }
  // Past the last name (10^312 and up) a name repeated in units of itself would need hundreds of digits: the
  // scientific form stays readable.
  AppendExponentForm(text, coreValue, coreExponent, 1, culture);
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
