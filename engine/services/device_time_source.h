#pragma once

#include <cstdint>

#include "engine/services/date_time.h"

namespace gf {

// What the device tells a clock: its wall clock, which the player can set to anything, and a monotonic
// counter, which nobody can set.
class DeviceTimeSource {
 public:
  virtual ~DeviceTimeSource() = default;
  // The device's idea of the current UTC time.
  virtual DateTime WallClockUtc() = 0;
  // 100-ns ticks from an arbitrary origin that only ever grow, also while the device sleeps.
  virtual int64_t MonotonicTicks() = 0;
};

// The operating system's clocks (the realtime clock and the boot-time clock, which keeps counting through
// suspend so time away in the background is measured).
class SystemDeviceTime final : public DeviceTimeSource {
 public:
  DateTime WallClockUtc() override;
  int64_t MonotonicTicks() override;
};

}  // namespace gf
