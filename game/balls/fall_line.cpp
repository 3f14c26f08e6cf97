#include "game/balls/fall_line.h"

#include <algorithm>

namespace gf {

bool CrossesFallLine(Vec2 wallStart, Vec2 wallEnd, Vec2 dropPoint, float clearance) {
  const float left = std::min(wallStart.x, wallEnd.x);
  const float right = std::max(wallStart.x, wallEnd.x);
  if (left == right) return false;  // upright: the balls slide past it
  const float bandLeft = dropPoint.x - clearance;
  const float bandRight = dropPoint.x + clearance;
  if (right <= bandLeft || left >= bandRight) return false;
  // The wall's height where it passes through the band, highest first: below the drop point it is in the way.
  const auto heightAt = [&](float x) {
    const float t = (x - wallStart.x) / (wallEnd.x - wallStart.x);
    return wallStart.y + (wallEnd.y - wallStart.y) * t;
  };
  const float lowest = std::min(heightAt(std::max(left, bandLeft)), heightAt(std::min(right, bandRight)));
  return lowest < dropPoint.y;
}

}  // namespace gf
