#pragma once

#include "engine/core/math.h"

namespace gf {

class PointerInput;

// A finger's drag between two world points (or two screen points, for the UI), spread over kTicks ticks: the press,
// even moves (past the drag threshold on the first, onto the target on the last) and the release. Scripts and the
// autoplay player drag through it, so both act exactly as a finger on the pointer input would.
class PointerGesture {
 public:
  // Ticks a drag takes from its press to its release, both included.
  static constexpr int kTicks = 12;

  enum class Space { World, Screen };

  PointerGesture(Vec2 from, Vec2 to, Space space = Space::World) : from_(from), to_(to), space_(space) {}

  // Sends this tick's part of the gesture; true once the release has been sent (the gesture is over).
  bool Advance(PointerInput& input);

  Vec2 From() const { return from_; }
  Vec2 To() const { return to_; }

 private:
  Vec2 from_;
  Vec2 to_;
  Space space_;
  int tick_ = 0;
};

}  // namespace gf
