#pragma once

#include "engine/core/math.h"

namespace gf {

// Whether a wall from wallStart to wallEnd (world units) runs across the line a wave's balls fall along: down
// from dropPoint, clearance either side of it. A ball that falls onto such a wall bounces on it until its health
// is gone, so no ball of the wave reaches the board. A wall standing upright beside or below the line only
// deflects, and a wall above dropPoint is out of the way.
bool CrossesFallLine(Vec2 wallStart, Vec2 wallEnd, Vec2 dropPoint, float clearance);

}  // namespace gf
