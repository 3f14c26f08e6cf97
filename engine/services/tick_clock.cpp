/*
 * Turns each frame's unscaled length into whole clock ticks; 2.6 carried ticks advance 2 and keep
 * 0.6.
 */
#include "engine/services/tick_clock.h"

#include <cmath>

namespace gf {

void TickClock::Step(const FrameTime& time) {
  carriedTicks_ += static_cast<double>(time.unscaledDeltaTime) * DateTime::kTicksPerSecond;
  const double whole = std::floor(carriedTicks_);
  carriedTicks_ -= whole;
  AdvanceTicks(static_cast<int64_t>(whole));
}

}  // namespace gf
