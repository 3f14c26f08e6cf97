/*
 * Each parser compares the given name with its known words in turn and returns nullopt when none
 * fits, leaving the fallback to the caller.
 */
#include "engine/tween/tween_names.h"

#include <algorithm>

namespace gf {

bool NamesMatch(std::string_view a, std::string_view b) {
  // Folds without the locale: 'Y' (89) becomes 89 - 65 + 97 = 121, 'y'.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Sizes go first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<TimeStream> ParseTimeStream(std::string_view name) {
  if (NamesMatch(name, "scaled")) return TimeStream::Scaled;
  if (NamesMatch(name, "real")) return TimeStream::Real;
  return std::nullopt;
}

std::optional<LoopType> ParseLoopType(std::string_view name) {
  if (NamesMatch(name, "restart")) return LoopType::Restart;
  if (NamesMatch(name, "yoyo")) return LoopType::Yoyo;
  return std::nullopt;
}

// Nothing is trimmed: "exact " has six characters against five, so it gives nullopt.
std::optional<RotateMode> ParseRotateMode(std::string_view name) {
  if (NamesMatch(name, "shortest")) return RotateMode::Shortest;
  if (NamesMatch(name, "exact")) return RotateMode::Exact;
  return std::nullopt;
}

}  // namespace gf
