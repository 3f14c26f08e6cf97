/*
 * Tutorial decisions as plain functions of their arguments, holding no state.
 */
#include "game/tutorial/tutorial_rules.h"

#include <algorithm>

namespace gf {

std::optional<int> ResumeFrame(std::optional<int> storedIndex, int frameCount) {
  const int index = std::max(0, storedIndex.value_or(0));
  if (index >= frameCount) return std::nullopt;
  return index;
}

// With at most three shapes seen, two left means done; two with at most two seen does not.
bool MergeFrameDone(int shapeCount, int mostShapesSeen) { return shapeCount == 1 || shapeCount < mostShapesSeen; }

MoveTarget ChooseMoveTarget(bool preferredCellEmpty, float tutorialAngle) {
  if (preferredCellEmpty) return {{1, 2}, tutorialAngle};
  return {{2, 2}, -tutorialAngle};
}

}  // namespace gf
