#pragma once

#include <optional>

#include "engine/core/math.h"

namespace gf {

// Where a tutorial resumes: the stored frame index (absent: 0, below 0: 0), or nothing when that index is at or
// past the last frame. A quit between the last frame's write and the completed flag leaves such an index, with no
// frame to run: the tutorial is then over.
std::optional<int> ResumeFrame(std::optional<int> storedIndex, int frameCount);

// The merge frame is done when the board holds one shape, or when a merge has taken a shape off the board: fewer
// shapes than the most it held while the frame ran. (A third shape bought before merging would otherwise leave
// the exact count unreachable.)
bool MergeFrameDone(int shapeCount, int mostShapesSeen);

// The move frame's target and wave aim: the preferred cell (1, 2) with the tutorial angle when it is empty, else
// (2, 2) with the angle mirrored, so the balls fall on the cell the hand points to.
struct MoveTarget {
  Vec2 cell;
  float emitterAngle = 0;
};
MoveTarget ChooseMoveTarget(bool preferredCellEmpty, float tutorialAngle);

}  // namespace gf
