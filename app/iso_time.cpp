/*
 * Converts between UTC text and ticks by way of a day number counted from 1970-01-01. Parsing
 * moves one cursor through the text, checks the ranges once the whole form has matched, then adds
 * up days, seconds and fraction. Formatting takes the ticks apart in the opposite order.
 * DaysFromCivil and CivilFromDays are inverses built on the same shifted calendar, so a change to
 * one needs the matching change in the other.
 */
#include "app/iso_time.h"

#include <cstdint>

#include <fmt/format.h>

namespace gf {

namespace {

constexpr int64_t kSecondsPerDay = 86'400;

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so callers must have checked that it is 1 to 12.
int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years are counted from March, which puts the leap day last: 2026-02-10 belongs to year 2025
  // here.
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero; taking off 399 first rounds negative years down, so
  // year -1 falls in era -1.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
  // 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // A 400-year era has 146,097 days, and 719,468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146'097 + dayOfEra - 719'468;
}

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719'468;
  const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const int64_t dayOfEra = days - era * 146'097;
  // Takes the leap days out before dividing by 365, which keeps the result within 0 to 399. The
  // era's last day, 146,096, becomes 145,999 and so year 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula of DaysFromCivil: day 30 gives index 0 (March), day 31 gives index 1
  // (April).
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Reads exactly `digits` decimal digits at `at`, advancing it.
std::optional<int> Digits(std::string_view text, size_t& at, size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Moves only after every digit has passed, so a failed read leaves the cursor where it was.
  at += digits;
  return value;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<DateTime> ParseIsoUtc(std::string_view text) {
  size_t at = 0;
  const auto year = Digits(text, at, 4);
  if (!year || !Expect(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || !Expect(text, at, '-')) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || !Expect(text, at, 'T')) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Expect(text, at, ':')) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Expect(text, at, ':')) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second) return std::nullopt;

  int64_t fractionTicks = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    // Each digit is worth a tenth of the one before: ".5" adds 5 * 1,000,000 ticks. An eighth
    // digit would be worth less than a tick, hence the limit of seven.
    int64_t scale = DateTime::kTicksPerSecond;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++digits > 7) return std::nullopt;
      scale /= 10;
      fractionTicks += (text[at] - '0') * scale;
      ++at;
    }
    if (digits == 0) return std::nullopt;
  }
  // The zone must be the entire remainder, so trailing text is rejected too.
  const std::string_view zone = text.substr(at);
  if (zone != "Z" && zone != "+00:00") return std::nullopt;

  // The month is tested before DaysInMonth uses it as an index.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

  const int64_t seconds = DaysFromCivil(*year, *month, *day) * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
  return DateTime::Utc(DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond + fractionTicks);
}

std::string FormatIsoUtc(DateTime time) {
  const int64_t sinceEpoch = time.ticks - DateTime::kUnixEpochTicks;
  int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
  int64_t fraction = sinceEpoch % DateTime::kTicksPerSecond;
  // Before 1970 the remainder is negative, so a second is borrowed, and below a day likewise. Half
  // a second before the epoch becomes second -1 with fraction 5,000,000, then day -1 at
  // 23:59:59.5.
  if (fraction < 0) {
    fraction += DateTime::kTicksPerSecond;
    --seconds;
  }
  int64_t days = seconds / kSecondsPerDay;
  int64_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day,
                                 secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
  if (fraction != 0) {
    // Padding to seven digits keeps the leading zeros: 500 ticks give "0000500", trimmed to
    // "00005". A nonzero fraction guarantees that the trimming stops.
    std::string digits = fmt::format("{:07}", fraction);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + "Z";
}

}  // namespace gf
