#include "game/economy/number_format.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace gf {

namespace {

NumberCulture& MutableCurrentCulture() {
  static NumberCulture culture = NumberCulture::English();
  return culture;
}

// round(magnitude x multiplier) with halves rounded up, computed on the exact binary value of the double, so
// 1.005 (really 1.00499999...) gives 100 hundredths and 0.125 gives 13. The multiplier is at most 128.
// Empty when the result does not fit in 64 bits; the magnitude is then a whole number needing no rounding.
std::optional<uint64_t> RoundScaled(double magnitude, uint64_t multiplier) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int biasedExponent = static_cast<int>(bits >> 52);
  if (biasedExponent == 0) return 0;  // zero or subnormal: far below half of the last shown digit
  const uint64_t significand = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const uint64_t scaled = significand * multiplier;  // below 2^60
  // magnitude = significand x 2^-shift
  const int shift = 1075 - biasedExponent;
  if (shift <= 0) {
    const int left = -shift;
    if (left >= 64 || (left > 0 && (scaled >> (64 - left)) != 0)) return std::nullopt;
    return scaled << left;
  }
  // Below 2^60 and so beyond half of 2^62: the result rounds to zero.
  if (shift > 61) return 0;
  return (scaled + (uint64_t{1} << (shift - 1))) >> shift;
}

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Builds a short text from its end, so digits come out in the order they are computed. Callers check
// ShortTextNeeds against kCapacity first.
class BackwardText {
 public:
  static constexpr size_t kCapacity = 128;

  void Prepend(char character) { *--begin_ = character; }
  // Marks, separators and magnitude names are a few bytes: copied by hand, a library call costs more.
  void Prepend(std::string_view piece) {
    const size_t size = piece.size();
    const char* from = piece.data();
    begin_ -= size;
    if (size >= 4 && size <= 8) {  // two overlapping words
      std::memcpy(begin_, from, 4);
      std::memcpy(begin_ + size - 4, from + size - 4, 4);
    } else if (size > 0 && size < 4) {  // first, middle and last byte cover 1 to 3
      begin_[0] = from[0];
      begin_[size / 2] = from[size / 2];
      begin_[size - 1] = from[size - 1];
    } else if (size > 8) {
      std::memcpy(begin_, from, size);
    }
  }
  void PrependTwoDigits(uint64_t pair) {
    begin_ -= 2;
    std::memcpy(begin_, &kDigitPairs[2 * pair], 2);
  }
  // The digits of a number below 10^4 without leading zeros: all four are written and the zeros in front
  // skipped, because a branch on the count of digits is a guess the predictor keeps losing.
  void PrependSmallNumber(uint64_t number) {
    PrependTwoDigits(number % 100);
    PrependTwoDigits(number / 100);
    begin_ += 3 - int{number >= 10} - int{number >= 100} - int{number >= 1000};
  }
  // The digits of a number, without leading zeros ("0" for zero).
  void PrependDigits(uint64_t number) {
    if (number < 10000) {
      PrependSmallNumber(number);
      return;
    }
    while (number >= 100) {
      PrependTwoDigits(number % 100);
      number /= 100;
    }
    if (number >= 10)
      PrependTwoDigits(number);
    else
      Prepend(static_cast<char>('0' + number));
  }
  // The same with a separator before every group of three from the right.
  void PrependGroupedDigits(uint64_t number, std::string_view separator) {
    if (number < 1000) {
      PrependSmallNumber(number);
      return;
    }
    while (number >= 1000) {
      const uint64_t group = number % 1000;
      PrependTwoDigits(group % 100);
      Prepend(static_cast<char>('0' + group / 100));
      Prepend(separator);
      number /= 1000;
    }
    PrependDigits(number);
  }
  void AppendTo(std::string& text) const {
    text.append(begin_, static_cast<size_t>(buffer_.data() + kCapacity - begin_));
  }

 private:
  std::array<char, kCapacity> buffer_;
  char* begin_ = buffer_.data() + kCapacity;
};

// The worst case of a formatted 64-bit amount: 20 digits with six separators, a mark and a sign.
size_t ShortTextNeeds(const NumberCulture& culture, std::string_view suffix) {
  return 20 + 6 * culture.groupSeparator.size() + culture.decimalMark.size() + 3 + suffix.size();
}

// Appends digits with a separator before every group of three counted from the right.
void AppendGrouped(std::string& text, std::string_view digits, std::string_view separator) {
  size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  text.append(digits.substr(0, lead));
  for (size_t at = lead; at < digits.size(); at += 3) {
    text.append(separator);
    text.append(digits.substr(at, 3));
  }
}

// Returns true after writing the text of NaN or an infinity.
bool AppendNonFinite(std::string& text, double number) {
  if (std::isnan(number)) {
    text.append("NaN");
    return true;
  }
  if (std::isinf(number)) {
    text.append(number < 0 ? "-\u221E" : "\u221E");
    return true;
  }
  return false;
}

}  // namespace

const NumberCulture& CurrentNumberCulture() { return MutableCurrentCulture(); }
void SetCurrentNumberCulture(NumberCulture culture) { MutableCurrentCulture() = std::move(culture); }

void AppendWholeNumber(std::string& text, double number, const NumberCulture& culture) {
  if (AppendNonFinite(text, number)) return;
  const double magnitude = std::fabs(number);
  const std::optional<uint64_t> rounded = RoundScaled(magnitude, 1);
  if (rounded && ShortTextNeeds(culture, {}) <= BackwardText::kCapacity) {
    BackwardText digits;
    digits.PrependGroupedDigits(*rounded, culture.groupSeparator);
    if (number < 0 && *rounded != 0) digits.Prepend('-');
    digits.AppendTo(text);
    return;
  }
  // Past 2^64 every double is a whole number: its exact digits need no rounding.
  if (number < 0 && (!rounded || *rounded != 0)) text.push_back('-');
  AppendGrouped(text, rounded ? fmt::format("{}", *rounded) : fmt::format("{:.0f}", magnitude), culture.groupSeparator);
}

std::string FormatWholeNumber(double number, const NumberCulture& culture) {
  std::string text;
  AppendWholeNumber(text, number, culture);
  return text;
}

void AppendTwoDecimals(std::string& text, double number, const NumberCulture& culture, std::string_view suffix) {
  if (AppendNonFinite(text, number)) {
    text.append(suffix);
    return;
  }
  const double magnitude = std::fabs(number);
  const std::optional<uint64_t> hundredths = RoundScaled(magnitude, 100);
  if (hundredths && ShortTextNeeds(culture, suffix) <= BackwardText::kCapacity) {
    BackwardText digits;
    digits.Prepend(suffix);
    digits.PrependTwoDigits(*hundredths % 100);
    digits.Prepend(culture.decimalMark);
    digits.PrependDigits(*hundredths / 100);
    if (number < 0 && *hundredths != 0) digits.Prepend('-');
    digits.AppendTo(text);
    return;
  }
  if (number < 0 && (!hundredths || *hundredths != 0)) text.push_back('-');
  if (hundredths)
    text.append(fmt::format("{}{}{:02}", *hundredths / 100, culture.decimalMark, *hundredths % 100));
  else
    text.append(fmt::format("{:.0f}{}00", magnitude, culture.decimalMark));
  text.append(suffix);
}

std::string FormatTwoDecimals(double number, const NumberCulture& culture) {
  std::string text;
  AppendTwoDecimals(text, number, culture);
  return text;
}

}  // namespace gf
