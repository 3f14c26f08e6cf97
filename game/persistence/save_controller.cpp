/*
 * Builds counters and time stamps on the virtual int and string operations, so they work over any
 * store behind the interface.
 */
#include "game/persistence/save_controller.h"

#include <charconv>
#include <limits>

#include "engine/core/log.h"

namespace gf {

int32_t ISaveController::IncrementCounter(std::string_view counter, int32_t defaultValue) {
  const int32_t current = GetInt(counter, defaultValue);
  // A damaged or absurd count stays at the top instead of wrapping to a negative one.
  const int32_t next = current == std::numeric_limits<int32_t>::max() ? current : current + 1;
  SetInt(counter, next);
  return next;
}

bool ISaveController::WriteTimestamp(std::string_view key, DateTime time) {
  return SetString(key, std::to_string(time.ToBinary()));
}

DateTime ISaveController::ReadTimestamp(std::string_view key, DateTime defaultValue) {
  // The fallback "0" sends an absent key down the same path as a stored zero, without an error.
  const std::string text = GetString(key, "0");
  int64_t packed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
  // Parsing "12x" succeeds with 12 and stops at the x, so the end position must be checked too.
  if (error != std::errc() || end != text.data() + text.size()) {
    log::Error("\"{}\" holds \"{}\", not a time stamp; using the default", key, text);
    return defaultValue;
  }
  if (packed == 0) return defaultValue;
  return DateTime::FromBinary(packed);
}

}  // namespace gf
