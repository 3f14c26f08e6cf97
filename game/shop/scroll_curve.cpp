/*
 * Finds the first key at or after the given time and interpolates from the key before it.
 */
#include "game/shop/scroll_curve.h"

namespace gf {

float ScrollCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Vec2 from = keys[i - 1];
    const Vec2 to = keys[i];
    if (time > to.x) continue;
    const float span = to.x - from.x;
    // With keys (0, 0) and (2, 10), time 0.5 is a quarter of the span and reads 2.5.
    return span > 0 ? Lerp(from.y, to.y, (time - from.x) / span) : to.y;
  }
  return keys.back().y;
}

}  // namespace gf
