#include "engine/services/tick_device_time.h"

#include <cmath>

namespace gf {

void TickDeviceTime::Step(const FrameTime& time) {
  carriedTicks_ += static_cast<double>(time.unscaledDeltaTime) * DateTime::kTicksPerSecond;
  const double whole = std::floor(carriedTicks_);
  carriedTicks_ -= whole;
  AdvanceTicks(static_cast<int64_t>(whole));
}

void TickDeviceTime::AdvanceSeconds(double seconds) {
  if (seconds >= 0) {
    AdvanceTicks(std::llround(seconds * DateTime::kTicksPerSecond));
    return;
  }
  wall_ = wall_.AddSeconds(seconds);
}

void TickDeviceTime::AdvanceTicks(int64_t ticks) {
  wall_.ticks += ticks;
  monotonic_ += ticks;
}

}  // namespace gf
