#pragma once

#include <string>
#include <string_view>

#include "engine/services/number_culture.h"

namespace gf {

// The culture of display texts that are not given one. English until the localisation hands over the
// player's; main thread only, like every display.
const NumberCulture& CurrentNumberCulture();
void SetCurrentNumberCulture(NumberCulture culture);

// Both formats round the exact value of the double to the nearest shown digit, halves away from zero
// (2.5 -> "3", 0.125 -> "0.13"), and never show a minus sign on a zero ("-0.4" -> "0"). Not-a-number is
// "NaN", infinities are "∞" and "-∞".

// A whole number with the culture's group separator every three digits: 1234.5 -> "1,235".
void AppendWholeNumber(std::string& text, double number, const NumberCulture& culture);
std::string FormatWholeNumber(double number, const NumberCulture& culture = CurrentNumberCulture());

// Exactly two decimals after the culture's decimal mark, no group separators: 1.5 -> "1.50". The suffix
// follows directly ("1.50" + "K").
void AppendTwoDecimals(std::string& text, double number, const NumberCulture& culture, std::string_view suffix = {});
std::string FormatTwoDecimals(double number, const NumberCulture& culture = CurrentNumberCulture());

}  // namespace gf
