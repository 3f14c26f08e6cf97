/*
 * Turns a turret's aim into the point where its balls start to fall, and moves an aim that would
 * miss every open cell to the nearest one that hits. AimOverOpenCells gets each cell's range of
 * aims from AimsOver, which inverts the sine used by DropX.
 */
#include "game/balls/aim_over_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace gf {

namespace {

constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

// The aims whose balls fall within [left, right], or none when the muzzle never swings over that span.
std::optional<std::pair<float, float>> AimsOver(const AimGeometry& geometry, float left, float right) {
  // Sines of the aims at both edges: with pivot x 0, muzzleDistance 2 and a span of 0.5 to 1.5,
  // they are 0.25 and 0.75, so about 14.5 to 48.6 degrees.
  const float low = (left - geometry.pivot.x) / geometry.muzzleDistance;
  const float high = (right - geometry.pivot.x) / geometry.muzzleDistance;
  if (high < -1 || low > 1) return std::nullopt;
  return std::pair{std::asin(std::max(low, -1.f)) * kDegrees, std::asin(std::min(high, 1.f)) * kDegrees};
}

}  // namespace

float DropX(const AimGeometry& geometry, float aimDegrees) {
  return geometry.pivot.x + geometry.muzzleDistance * std::sin(aimDegrees / kDegrees);
}

Vec2 DropPoint(const AimGeometry& geometry, float aimDegrees) {
  return {DropX(geometry, aimDegrees), geometry.pivot.y - geometry.muzzleDistance * std::cos(aimDegrees / kDegrees)};
}

float AimOverOpenCells(float aimDegrees, const AimGeometry& geometry, const std::vector<float>& openCellXs) {
  // AimsOver divides by this distance.
  if (geometry.muzzleDistance <= 0) return aimDegrees;
  std::optional<float> closest;
  for (float x : openCellXs) {
    const auto aims = AimsOver(geometry, x - geometry.reach, x + geometry.reach);
    if (!aims) continue;
    const float fitted = std::clamp(aimDegrees, aims->first, aims->second);
    // On a tie the cell listed first wins.
    if (!closest || std::fabs(fitted - aimDegrees) < std::fabs(*closest - aimDegrees)) closest = fitted;
  }
  return closest.value_or(aimDegrees);
}

}  // namespace gf
