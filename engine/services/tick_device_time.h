#pragma once

#include <memory>

#include "engine/core/frame_system.h"
#include "engine/services/device_time_source.h"

namespace gf {

// A device whose clocks move with the scene's frame ticks instead of the computer's: the headless runner's
// device, and the window's under --clock-start. Its wall clock starts at a given time (the device time or a
// scripted start, moved by --clock-offset) and both of its clocks advance by the unscaled length of every tick,
// so a run repeats and simulates hours in seconds. The trusted clock reads it as it reads a real device, with the
// same rules. Register it with the scene as a frame system (any phase).
class TickDeviceTime final : public DeviceTimeSource, public FrameSystem {
 public:
  explicit TickDeviceTime(DateTime wallStart) : wall_(DateTime::Utc(wallStart.ticks)) {}

  DateTime WallClockUtc() override { return wall_; }
  int64_t MonotonicTicks() override { return monotonic_; }
  void Step(const FrameTime& time) override;

  // Time passes (seconds > 0): both clocks move on, as while the player is away. A negative amount sets only
  // the wall clock back, as a player setting the device's clock would; the trusted clock does not follow it.
  void AdvanceSeconds(double seconds);

 private:
  void AdvanceTicks(int64_t ticks);

  DateTime wall_;
  int64_t monotonic_ = 0;
  // Ticks are whole; the remainder of each frame's length carries over so frames add up without drift.
  double carriedTicks_ = 0;
};

// Another device's clocks with its wall clock moved by a fixed amount (--clock-offset on the real device).
class OffsetDeviceTime final : public DeviceTimeSource {
 public:
  OffsetDeviceTime(std::shared_ptr<DeviceTimeSource> device, double offsetSeconds)
      : device_(std::move(device)), offsetSeconds_(offsetSeconds) {}

  DateTime WallClockUtc() override { return device_->WallClockUtc().AddSeconds(offsetSeconds_); }
  int64_t MonotonicTicks() override { return device_->MonotonicTicks(); }

 private:
  std::shared_ptr<DeviceTimeSource> device_;
  double offsetSeconds_;
};

}  // namespace gf
