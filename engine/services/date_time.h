#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time in 100-nanosecond ticks since 0001-01-01 00:00, with the kind of clock it was read from.
// Compared by ticks alone. Trusted-clock times are always UTC.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks of 1970-01-01 00:00 UTC.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // Ticks of 9999-12-31 23:59:59.9999999, the last representable instant.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr DateTime Utc(int64_t ticks) { return {ticks, DateTimeKind::Utc}; }
  static constexpr DateTime FromUnixSeconds(double seconds) {
    return Utc(kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond));
  }
  constexpr double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
  constexpr DateTime AddSeconds(double seconds) const {
    return {ticks + static_cast<int64_t>(seconds * kTicksPerSecond), kind};
  }
  // Seconds from other to this (positive when this is later).
  constexpr double SecondsSince(DateTime other) const {
    return static_cast<double>(ticks - other.ticks) / kTicksPerSecond;
  }

  // One signed 64-bit number: bits 62-63 the kind, bits 0-61 the ticks; a local time is packed as its UTC ticks.
  int64_t ToBinary() const;
  // The inverse of ToBinary; a packed local time comes back as local time.
  static DateTime FromBinary(int64_t packed);

  // Reads a UTC time written "2026-03-01T08:30:00Z" (seconds may carry up to seven fraction digits; the "Z" may be
  // written "+00:00"), or a bare date "2026-03-01" for its midnight. Anything else, including impossible dates
  // and times, gives nullopt.
  static std::optional<DateTime> ParseIso8601Utc(std::string_view text);
  // Writes the ticks as "2026-03-01T08:30:00Z", with a fraction of seconds only when there is one
  // ("...:00.25Z"); ParseIso8601Utc reads it back exactly. Ticks outside 0..kMaxTicks are clamped first.
  std::string ToIso8601Utc() const;

  constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
};

// The local time zone's offset from UTC at the given UTC time, in ticks.
int64_t LocalUtcOffsetTicks(int64_t utcTicks);

}  // namespace gf
