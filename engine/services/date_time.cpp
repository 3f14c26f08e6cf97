/*
 * Converts tick counts to and from ISO 8601 text and a packed 64-bit number. Parsing passes one
 * position through small readers, each giving up at the first mismatch, then adds the time of day
 * to the date's midnight. Writing splits the ticks by the same units in reverse. Packing takes
 * local times through UTC, with the offset asked of the C library.
 */
#include "engine/services/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace gf {
namespace {
// Sixty-two one bits. kMaxTicks is below 2^62, so every valid tick count fits beside the kind.
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// Reads exactly `count` decimal digits at `pos`, advancing it.
std::optional<int> ReadDigits(std::string_view text, size_t& pos, size_t count) {
  // Checked before the loop so that no index runs past the text; pos moves only once all the
  // digits are read.
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Fraction of a second as ticks: ".5" is 5'000'000; at most seven digits.
std::optional<int64_t> ReadFractionTicks(std::string_view text, size_t& pos) {
  // No dot is a valid whole second, while a dot without digits is refused below.
  if (pos >= text.size() || text[pos] != '.') return int64_t{0};
  ++pos;
  int64_t ticks = 0;
  int digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (++digits > 7) return std::nullopt;
    ticks = ticks * 10 + (text[pos] - '0');
    ++pos;
  }
  if (digits == 0) return std::nullopt;
  // Pads to seven digits: ".25" reads as 25 from two digits, and five multiplications make it
  // 2'500'000 ticks.
  for (int i = digits; i < 7; ++i) ticks *= 10;
  return ticks;
}

std::optional<int64_t> DayTicks(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Must come before the conversion to sys_days, which would roll February 30 into March. Year 0
  // is valid to chrono but lies before tick zero.
  if (year < 1 || !date.ok()) return std::nullopt;
  const int64_t daysSinceUnixEpoch = std::chrono::sys_days{date}.time_since_epoch().count();
  return (daysSinceUnixEpoch + kUnixEpochDays) * kTicksPerDay;
}
}  // namespace

std::optional<DateTime> DateTime::ParseIso8601Utc(std::string_view text) {
  size_t pos = 0;
  const auto year = ReadDigits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = ReadDigits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = ReadDigits(text, pos, 2);
  if (!day) return std::nullopt;
  const auto midnight = DayTicks(*year, *month, *day);
  if (!midnight) return std::nullopt;
  if (pos == text.size()) return Utc(*midnight);

  if (!Expect(text, pos, 'T')) return std::nullopt;
  const auto hour = ReadDigits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = ReadDigits(text, pos, 2);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  const auto second = ReadDigits(text, pos, 2);
  if (!second) return std::nullopt;
  const auto fraction = ReadFractionTicks(text, pos);
  // ReadDigits accepts 00 to 99, so the ranges are checked here; a leap second written as 60 is
  // refused.
  if (!fraction || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::string_view zone = text.substr(pos);
  // The zone is compared with all the remaining text, so anything after it fails the parse too.
  if (zone != "Z" && zone != "+00:00") return std::nullopt;

  // For 08:30:00 this is 30'600 seconds, which adds 306'000'000'000 ticks to midnight.
  const int64_t secondsOfDay = int64_t{*hour} * 3600 + int64_t{*minute} * 60 + *second;
  return Utc(*midnight + secondsOfDay * kTicksPerSecond + *fraction);
}

std::string DateTime::ToIso8601Utc() const {
  // Keeps the year within 1 to 9999, so it fits the four digits that the parser expects.
  const int64_t clamped = std::clamp<int64_t>(ticks, 0, kMaxTicks);
  const int64_t days = clamped / kTicksPerDay;
  const int64_t ticksOfDay = clamped % kTicksPerDay;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - kUnixEpochDays}}};
  const int64_t secondsOfDay = ticksOfDay / kTicksPerSecond;
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                 static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                 secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
  if (const int64_t fraction = ticksOfDay % kTicksPerSecond; fraction != 0) {
    // The leading zeros carry the place value: 50'000 ticks become "0050000" and then ".005". The
    // fraction is not zero here, so a digit always remains after trimming.
    std::string digits = fmt::format("{:07}", fraction);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.' + digits;
  }
  return text + 'Z';
}

int64_t LocalUtcOffsetTicks(int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm local{};
  // When the C library cannot convert the time, local time is treated as UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

int64_t DateTime::ToBinary() const {
  int64_t stored = ticks;
  if (kind == DateTimeKind::Local) {
    // The offset is found at the local instant; close enough across a DST change, as the stored value is UTC.
    stored = ticks - LocalUtcOffsetTicks(ticks);
  }
  const auto kindBits = static_cast<uint64_t>(kind) << 62;
  // The mask keeps the sign bits of negative ticks out of the kind. Local is 2 and sets bit 63, so
  // a packed local time is a negative number.
  return static_cast<int64_t>(kindBits | (static_cast<uint64_t>(stored) & static_cast<uint64_t>(kTicksMask)));
}

DateTime DateTime::FromBinary(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  const auto kind = static_cast<DateTimeKind>((bits >> 62) & 3u);
  const auto stored = static_cast<int64_t>(bits & static_cast<uint64_t>(kTicksMask));
  if (kind == DateTimeKind::Local) return {stored + LocalUtcOffsetTicks(stored), DateTimeKind::Local};
  // The two kind bits can also hold 3, which no enumerator has; it is read as Unspecified.
  return {stored, kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

}  // namespace gf
