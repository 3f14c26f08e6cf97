/*
 * Reads the operating system's clocks and converts both to 100-nanosecond ticks, shifting only the
 * wall clock to DateTime's origin.
 */
#include "engine/services/device_time_source.h"

#include <chrono>
#include <ctime>

namespace gf {

DateTime SystemDeviceTime::WallClockUtc() {
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceUnixEpoch);
  return DateTime::Utc(DateTime::kUnixEpochTicks + ticks.count());
}

int64_t SystemDeviceTime::MonotonicTicks() {
  timespec now{};
#ifdef CLOCK_BOOTTIME
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
#else
  clock_gettime(CLOCK_MONOTONIC, &now);
#endif
  // A tick is 100 nanoseconds, so 1.5 seconds gives 10'000'000 + 5'000'000 ticks.
  return static_cast<int64_t>(now.tv_sec) * DateTime::kTicksPerSecond + now.tv_nsec / 100;
}

}  // namespace gf
