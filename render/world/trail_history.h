#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sprite_renderer.h"

namespace gf {

// The recent positions of every trail, sampled once per drawn frame. Points older than the trail's time
// fall away; a trail whose renderer is gone is forgotten at the next Prune.
class TrailHistory {
 public:
  struct Point {
    Vec2 position;
    double time;
  };

  // Records where the trail's object is at time (seconds of scene time) and drops expired points.
  // Returns the trail's points, oldest first, the current position last.
  const std::deque<Point>& Sample(TrailRenderer& trail, Vec2 position, double time);
  // Forgets the trails not sampled since the previous Prune.
  void Prune();
  size_t TrailCount() const { return trails_.size(); }

  // Points closer than this to the previous one replace it, so a resting object keeps a short trail.
  static constexpr float kMinimumSpacing = 0.12f;

 private:
  struct Record {
    Ref<TrailRenderer> owner;
    std::deque<Point> points;
    bool sampled = false;
  };
  std::unordered_map<const TrailRenderer*, Record> trails_;
};

}  // namespace gf
