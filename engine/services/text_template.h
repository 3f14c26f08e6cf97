#pragma once

#include <string>
#include <string_view>

namespace gf {

// The placeholder an authored label text carries where a value goes.
inline constexpr std::string_view kValuePlaceholder = "[value]";

// The template with every "[value]" replaced by the value's text, in one pass (a value that itself contains
// "[value]" is not expanded again). A template without the placeholder comes back unchanged.
std::string FillValue(std::string_view templateText, std::string_view value);
// The same, written over `filled` (whose buffer is reused); the template must not be `filled` itself.
void FillValueInto(std::string& filled, std::string_view templateText, std::string_view value);

// A countdown as "mm:ss": whole minutes and seconds, two digits each at least, the fraction of a second dropped
// (59.9 shows "00:59", 3600 shows "60:00"). Negative or not-a-number seconds show "00:00".
std::string FormatCountdown(double seconds);

}  // namespace gf
