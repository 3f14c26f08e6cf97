#include "render/frame/tick_accumulator.h"

#include <algorithm>
#include <cmath>

namespace gf {

TickAccumulator::TickAccumulator(double tickSeconds, int maxTicksPerFrame)
    : tick_(tickSeconds > 0 ? tickSeconds : FrameTime::kTickSeconds), maxTicks_(std::max(1, maxTicksPerFrame)) {}

int TickAccumulator::Advance(double elapsedSeconds) {
  elapsedSeconds = std::max(0.0, elapsedSeconds);
  // Vsync on a 60 Hz display measures frames of 16.5 to 16.9 ms; snapping them to whole ticks keeps one tick
  // per frame instead of an occasional zero or two.
  for (int multiple = 1; multiple <= maxTicks_; ++multiple)
    if (std::abs(elapsedSeconds - multiple * tick_) < kSnapSeconds) elapsedSeconds = multiple * tick_;
  pending_ += elapsedSeconds;
  const double tolerance = tick_ * 1e-6;
  int ticks = 0;
  while (pending_ + tolerance >= tick_ && ticks < maxTicks_) {
    pending_ -= tick_;
    ++ticks;
  }
  if (pending_ + tolerance >= tick_) pending_ = 0;  // still behind after the cap: drop the backlog
  if (pending_ < 0) pending_ = 0;
  return ticks;
}

}  // namespace gf
