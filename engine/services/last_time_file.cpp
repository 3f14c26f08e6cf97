/*
 * Keeps one time as decimal text. Load reads a bounded amount, and ParseTicks accepts it only as a
 * whole number in DateTime's range; a missing or invalid file both mean no history. Save replaces
 * the file through WriteFileAtomically and remembers whether that failed.
 */
#include "engine/services/last_time_file.h"

#include <charconv>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/services/atomic_file.h"

namespace gf {
namespace {
// A valid file is one number; anything much longer is not ours.
constexpr std::streamsize kMaxFileBytes = 64;

std::optional<int64_t> ParseTicks(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // from_chars stops at the first character that is not part of the number, so the end is compared
  // too: "12x" is refused rather than read as 12.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (ticks < 0 || ticks > DateTime::kMaxTicks) return std::nullopt;
  return ticks;
}
}  // namespace

std::optional<DateTime> LastTimeFile::Load() const {
  std::ifstream file(path_, std::ios::binary);
  if (!file) {
    log::Info("Trusted clock: no last-time file at {}, starting without history", path_.string());
    return std::nullopt;
  }
  // Asks for one byte more than allowed, so a longer file shows up as 65 bytes and is refused
  // without being read whole.
  std::string text(kMaxFileBytes + 1, '\0');
  file.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<size_t>(file.gcount()));
  const auto ticks = text.size() <= static_cast<size_t>(kMaxFileBytes) ? ParseTicks(text) : std::nullopt;
  if (!ticks) {
    log::Error("Trusted clock: the last-time file {} is unreadable, starting without history", path_.string());
    return std::nullopt;
  }
  return DateTime::Utc(*ticks);
}

bool LastTimeFile::Save(DateTime time) {
  const std::string failure = WriteFileAtomically(path_, std::to_string(time.ticks) + '\n');
  if (!failure.empty() && !lastSaveFailed_) log::Error("Trusted clock: cannot save the last time: {}", failure);
  // A success clears the flag, so the next failure is logged again.
  lastSaveFailed_ = !failure.empty();
  return failure.empty();
}

}  // namespace gf
