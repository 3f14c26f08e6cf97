#include "render/world/trail_history.h"

namespace gf {

const std::deque<TrailHistory::Point>& TrailHistory::Sample(TrailRenderer& trail, Vec2 position, double time) {
  Record& record = trails_[&trail];
  // A new renderer may reuse the address of one destroyed earlier: its history is not this trail's.
  if (record.owner.Get() != &trail) {
    record.owner = trail.RefAs<TrailRenderer>();
    record.points.clear();
  }
  record.sampled = true;
  auto& points = record.points;
  while (!points.empty() && time - points.front().time > trail.time) points.pop_front();
  if (!trail.emitting) return points;  // a trail that stops emitting stays behind and fades out
  // The newest point follows the object; it is kept once it is far enough from the one before it.
  if (points.size() >= 2 && Distance(points[points.size() - 2].position, points.back().position) < kMinimumSpacing)
    points.pop_back();
  points.push_back({position, time});
  return points;
}

void TrailHistory::Prune() {
  for (auto it = trails_.begin(); it != trails_.end();) {
    if (!it->second.sampled || !it->second.owner) {
      it = trails_.erase(it);
    } else {
      it->second.sampled = false;
      ++it;
    }
  }
}

}  // namespace gf
