#pragma once

#include <string>

namespace gf {

// How numbers are written in the player's language: the decimal mark and the thousands separator.
struct NumberCulture {
  std::string decimalMark = ".";
  std::string groupSeparator = ",";

  static NumberCulture English() { return {}; }
  bool operator==(const NumberCulture&) const = default;
};

}  // namespace gf
