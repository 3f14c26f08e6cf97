#pragma once

#include <vector>

#include "engine/core/math.h"

namespace gf {

// A curve over time as a designer draws it: keys of (time, value), joined by straight lines and held flat
// before the first key and after the last. With no key it reads 0 everywhere.
struct ScrollCurve {
  std::vector<Vec2> keys;  // x = time, y = value; in ascending time

  float Evaluate(float time) const;
  // From 0 at time 0 to 1 at time 1.
  static ScrollCurve Linear() { return {{{0, 0}, {1, 1}}}; }
};

}  // namespace gf
