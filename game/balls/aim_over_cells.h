#pragma once

#include <vector>

#include "engine/core/math.h"

namespace gf {

// Where the balls of an aim start to fall: the turret's pivot turns the muzzle, muzzleDistance below it, by the
// aim (degrees, 0 straight down, positive to the right), and the balls drop from the muzzle.
struct AimGeometry {
  Vec2 pivot;
  float muzzleDistance = 1;
  // How far either side of a cell's centre a falling ball still strikes the shape standing there (world units).
  float reach = 0.5f;
};

// The x at which a ball fired at the aim starts to fall.
float DropX(const AimGeometry& geometry, float aimDegrees);
// Where a ball fired at the aim starts to fall: the muzzle turned by the aim.
Vec2 DropPoint(const AimGeometry& geometry, float aimDegrees);

// The aim itself when its balls fall within reach of one of the open cells (their centres' x), or else the aim
// closest to it that does, so that no wave can fire where no shape can stand. The aim unchanged when no aim
// reaches any cell (no cell open, or all out of the turret's reach).
float AimOverOpenCells(float aimDegrees, const AimGeometry& geometry, const std::vector<float>& openCellXs);

}  // namespace gf
