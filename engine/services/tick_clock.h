#pragma once

#include "engine/core/frame_system.h"
#include "engine/services/manual_clock.h"

namespace gf {

// The headless runner's trusted clock: it starts at a given time (the device time or a scripted start) and
// advances by the unscaled length of every frame tick, so a run is reproducible and simulates hours in seconds.
// It keeps running while the game's time scale is 0, as a wall clock would. The script moves it with
// AdvanceSeconds. Register it with the scene as a frame system (any phase).
class TickClock final : public ManualClock, public FrameSystem {
 public:
  explicit TickClock(DateTime start) : ManualClock(start) {}

  void Step(const FrameTime& time) override;

 private:
  // Ticks are whole; the remainder of each frame's length carries over so frames add up without drift.
  double carriedTicks_ = 0;
};

}  // namespace gf
