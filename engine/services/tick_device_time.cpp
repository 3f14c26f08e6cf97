/*
 * Moves the wall and monotonic clocks together, except when AdvanceSeconds is negative.
 */
#include "engine/services/tick_device_time.h"

#include <cmath>

#include "engine/services/frame_ticks.h"

namespace gf {

void TickDeviceTime::Step(const FrameTime& time) { AdvanceTicks(WholeTicksOfFrame(time, carriedTicks_)); }

void TickDeviceTime::AdvanceSeconds(double seconds) {
  if (seconds >= 0) {
    AdvanceTicks(std::llround(seconds * DateTime::kTicksPerSecond));
    return;
  }
  // monotonic_ stays put, since a monotonic counter must not decrease.
  wall_ = wall_.AddSeconds(seconds);
}

void TickDeviceTime::AdvanceTicks(int64_t ticks) {
  wall_.ticks += ticks;
  monotonic_ += ticks;
}

}  // namespace gf
