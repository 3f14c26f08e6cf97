#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gf {

// The magnitude names of displayed currency: row k names 10^(3k), from 10^0 (no name) to 10^309.
struct Exponent {
  struct ExponentName {
    int digits;             // the power of ten of this row: 3 x its index
    std::string_view abbr;  // the short name appended to displayed numbers ("K", "M", ...)
    std::string_view name;  // the long English name, for lookups only
  };

  // The largest power of ten the table names.
  static constexpr int ExponentMax = 309;
  static constexpr size_t kRowCount = ExponentMax / 3 + 1;

  // Every row, built at compile time (static storage: references stay valid for the whole run).
  static const std::array<ExponentName, kRowCount>& Exponents();

  // The row naming 10^i rounded down to a multiple of 3 (4 and 5 give the row of 3), for 0 <= i <= 309.
  // Any other i is a programming error: throws std::out_of_range with the message
  // "Trying to access out-of-bounds exponent name! (Exponent = i".
  static const ExponentName& GetExponent(int i);
};

}  // namespace gf
