/*
 * Checks the thinning of a path to the indices of the points worth keeping. A table of small paths
 * pins the exact indices, and a sampled arc checks the general promise that no dropped point lies
 * further from the drawn line than the tolerance. Both go through Kept.
 */
#include "render/world/polyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gf {
namespace {

// The default tolerance is repeated as the 0.75 limit in the arc test, so the two must change
// together.
std::vector<size_t> Kept(const std::vector<Vec2>& points, float tolerance = 0.75f) {
  std::vector<size_t> kept{99};  // stale contents are cleared
  SimplifyPolyline(points, tolerance, kept);
  return kept;
}

// In "one point off", the neighbours of the peak stay too: the line from (0, 0) to (20, 3) passes
// about 1.48 from (10, 0), beyond 0.75. In "standing still" both ends are kept although they
// coincide.
TEST(SimplifyPolyline, KeepsTheEndsAndOnlyThePointsWhereThePathBends) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    std::vector<size_t> kept;
  };
  const std::vector<Case> cases{
      {"none", {}, {}},
      {"one", {{3, 4}}, {0}},
      {"two", {{0, 0}, {5, 0}}, {0, 1}},
      {"straight", {{0, 0}, {7, 1}, {14, 2}, {21, 3}, {28, 4}}, {0, 4}},
      {"a bounce", {{0, 0}, {7, -7}, {14, -14}, {21, -7}, {28, 0}}, {0, 2, 4}},
      {"within tolerance", {{0, 0}, {10, 0.5f}, {20, -0.5f}, {30, 0}}, {0, 3}},
      {"one point off", {{0, 0}, {10, 0}, {20, 3}, {30, 0}, {40, 0}}, {0, 1, 2, 3, 4}},
      {"standing still", {{2, 2}, {2, 2}, {2, 2}}, {0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Kept(c.points), c.kept) << c.name;
}

TEST(SimplifyPolyline, EveryDroppedPointStaysNearTheStripDrawnInstead) {
  // A falling ball's arc, sampled every frame.
  std::vector<Vec2> arc;
  for (int frame = 0; frame < 30; ++frame) {
    const float t = static_cast<float>(frame) / 60;
    // The height peaks near frame 18 and then falls, so the two ends alone could not stand for the
    // arc.
    arc.push_back({200 * t, 40 + 300 * t - 490 * t * t});
  }
  const std::vector<size_t> kept = Kept(arc);
  EXPECT_LT(kept.size(), arc.size() / 2) << "a smooth arc needs far fewer points than frames";
  EXPECT_GT(kept.size(), 2u) << "but it is not a straight line";
  for (size_t k = 1; k < kept.size(); ++k) {
    const Vec2 a = arc[kept[k - 1]], b = arc[kept[k]];
    for (size_t i = kept[k - 1] + 1; i < kept[k]; ++i) {
      const Vec2 chord = b - a, offset = arc[i] - a;
      const float cross = chord.x * offset.y - chord.y * offset.x;
      // The cross product divided by the chord's length is the point's distance from the line. The
      // length is never 0 here, as x grows with every frame.
      EXPECT_LE(std::abs(cross) / chord.Length(), 0.75f) << "point " << i;
    }
  }
}

}  // namespace
}  // namespace gf
