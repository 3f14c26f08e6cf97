#pragma once

#include "engine/core/math.h"

namespace gf {

// Converts between screen pixels (origin top-left, y down) and world points on the z = 0 plane, as the main
// camera sees them.
class IScreenProjection {
 public:
  virtual ~IScreenProjection() = default;
  virtual Vec2 ScreenToWorld(Vec2 screenPixels) const = 0;
  virtual Vec2 WorldToScreen(Vec2 worldPoint) const = 0;
};

}  // namespace gf
