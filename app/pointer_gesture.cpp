/*
 * Plays one drag across twelve calls: the press on the first, moves on the next ten, and the
 * release on the last, which returns true.
 */
#include "app/pointer_gesture.h"

#include "engine/input/pointer_input.h"

namespace gf {

bool PointerGesture::Advance(PointerInput& input) {
  const bool world = space_ == Space::World;
  const int tick = tick_++;
  if (tick == 0) {
    world ? input.PointerDownAtWorld(from_) : input.PointerDown(from_);
    return false;
  }
  if (tick < kTicks - 1) {
    // Ticks 1 to 10 give shares 0.1 to 1, so the last move already lies on to_.
    const float share = static_cast<float>(tick) / static_cast<float>(kTicks - 2);
    const Vec2 point = from_ + (to_ - from_) * share;
    world ? input.PointerMoveAtWorld(point) : input.PointerMove(point);
    return false;
  }
  world ? input.PointerUpAtWorld(to_) : input.PointerUp(to_);
  return true;
}

}  // namespace gf
