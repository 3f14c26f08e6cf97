#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/frame_time.h"
#include "engine/services/date_time.h"

namespace gf {

// The whole 100-ns ticks a frame's unscaled length adds to a clock that moves with the frames. Ticks are whole;
// the remainder carries over in carried, so frames add up without drift.
inline int64_t WholeTicksOfFrame(const FrameTime& time, double& carried) {
  carried += static_cast<double>(time.unscaledDeltaTime) * DateTime::kTicksPerSecond;
  const double whole = std::floor(carried);
  carried -= whole;
  return static_cast<int64_t>(whole);
}

}  // namespace gf
