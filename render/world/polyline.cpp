/*
 * Thins a polyline in one forward pass: a chord stretches from the last kept point until a point
 * it skips strays too far, and the chord then restarts one point back.
 */
#include "render/world/polyline.h"

#include <cmath>

namespace gf {
namespace {

// Whether every point strictly between from and to lies within tolerance of the segment joining them.
bool ChordHolds(const std::vector<Vec2>& points, size_t from, size_t to, float tolerance) {
  const Vec2 start = points[from];
  const Vec2 chord = points[to] - start;
  const float lengthSquared = chord.x * chord.x + chord.y * chord.y;
  for (size_t i = from + 1; i < to; ++i) {
    const Vec2 offset = points[i] - start;
    // A chord whose ends coincide has no direction, so distances are measured from its start and
    // nothing divides by zero.
    const float along = lengthSquared > 0 ? (offset.x * chord.x + offset.y * chord.y) / lengthSquared : 0;
    const float t = along < 0 ? 0 : (along > 1 ? 1 : along);
    const Vec2 miss = offset - chord * t;
    if (miss.x * miss.x + miss.y * miss.y > tolerance * tolerance) return false;
  }
  return true;
}

}  // namespace

void SimplifyPolyline(const std::vector<Vec2>& points, float tolerance, std::vector<size_t>& kept) {
  kept.clear();
  if (points.empty()) return;
  kept.push_back(0);
  size_t anchor = 0;
  for (size_t end = 2; end < points.size(); ++end) {
    if (ChordHolds(points, anchor, end, tolerance)) continue;
    // With points 0 to 4, if chord 0-3 fails, 2 is kept and chord 2-4 is tried next.
    anchor = end - 1;
    kept.push_back(anchor);
  }
  if (points.size() > 1) kept.push_back(points.size() - 1);
}

}  // namespace gf
