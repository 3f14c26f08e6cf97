#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace gf {

// Picks the points of a polyline that shape it: the two ends, and as few points between as keep every
// dropped point within tolerance of the chord that replaces it. A ball's trail between two bounces is almost
// straight, so it needs a segment or two instead of one per sampled frame, and a software rasteriser pays for
// every triangle. Writes the indices of the kept points, in order, into kept (cleared first); fewer than two
// points are all kept.
void SimplifyPolyline(const std::vector<Vec2>& points, float tolerance, std::vector<size_t>& kept);

}  // namespace gf
