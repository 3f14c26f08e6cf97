/*
 * Builds label texts by copying the template piece by piece around its placeholders, and turns
 * seconds into a countdown.
 */
#include "engine/services/text_template.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace gf {

std::string FillValue(std::string_view templateText, std::string_view value) {
  std::string filled;
  FillValueInto(filled, templateText, value);
  return filled;
}

// The value must not view `filled` either, because clearing and appending rewrite that buffer.
void FillValueInto(std::string& filled, std::string_view templateText, std::string_view value) {
  filled.clear();
  filled.reserve(templateText.size() + value.size());
  size_t from = 0;
  for (size_t at = templateText.find(kValuePlaceholder); at != std::string_view::npos;
       at = templateText.find(kValuePlaceholder, from)) {
    filled.append(templateText.substr(from, at - from)).append(value);
    from = at + kValuePlaceholder.size();
  }
  filled.append(templateText.substr(from));
}

std::string FormatCountdown(double seconds) {
  // Far beyond any countdown the game runs; keeps the conversion to an integer defined.
  constexpr double kLongestSeconds = 1e12;
  // Written as a negation so that not-a-number, which fails every comparison, ends here too.
  if (!(seconds > 0)) return "00:00";
  const auto whole = static_cast<int64_t>(std::floor(std::min(seconds, kLongestSeconds)));
  // 3725.9 seconds become 3725, shown as "62:05".
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace gf
