#pragma once

#include "engine/core/frame_time.h"

namespace gf {

// Turns real time between displayed frames into whole fixed ticks, so the window plays exactly like the headless
// runner. After a stall (a dragged window, a breakpoint) at most maxTicksPerFrame ticks run and the rest of the
// backlog is dropped: the game slows down for a moment instead of freezing while it catches up.
class TickAccumulator {
 public:
  explicit TickAccumulator(double tickSeconds = FrameTime::kTickSeconds, int maxTicksPerFrame = 4);

  // Adds real seconds elapsed since the previous frame; returns how many ticks to run now.
  int Advance(double elapsedSeconds);
  // Forgets the backlog (after a pause, so resuming does not fast-forward).
  void Reset() { pending_ = 0; }
  double Pending() const { return pending_; }
  double TickSeconds() const { return tick_; }

  // Frame times this close to a whole number of ticks count as exactly that many.
  static constexpr double kSnapSeconds = 0.0005;

 private:
  double tick_;
  int maxTicks_;
  double pending_ = 0;
};

}  // namespace gf
