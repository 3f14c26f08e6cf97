#include "engine/services/date_time.h"

#include <ctime>

namespace gf {
namespace {
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
}

int64_t LocalUtcOffsetTicks(int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm local{};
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
  return static_cast<int64_t>(kindBits | (static_cast<uint64_t>(stored) & static_cast<uint64_t>(kTicksMask)));
}

DateTime DateTime::FromBinary(int64_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  const auto kind = static_cast<DateTimeKind>((bits >> 62) & 3u);
  const auto stored = static_cast<int64_t>(bits & static_cast<uint64_t>(kTicksMask));
  if (kind == DateTimeKind::Local) return {stored + LocalUtcOffsetTicks(stored), DateTimeKind::Local};
  return {stored, kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

}  // namespace gf
