/*
 * Advances the clock by each frame's whole ticks, carrying the remainder.
 */
#include "engine/services/tick_clock.h"

#include "engine/services/frame_ticks.h"

namespace gf {

void TickClock::Step(const FrameTime& time) { AdvanceTicks(WholeTicksOfFrame(time, carriedTicks_)); }

}  // namespace gf
