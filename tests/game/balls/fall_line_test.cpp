/*
 * Checks, from a table of wall segments, which ones count as blocking the vertical band that balls
 * fall through.
 */
#include <gtest/gtest.h>

#include "game/balls/fall_line.h"

namespace gf {
namespace {

// Balls fall from (0.5, 3.7); walls running across x 0.1 to 0.9 below that height are in their way.
TEST(FallLine, AWallIsInTheWayWhenItRunsAcrossTheLineBelowTheDrop) {
  constexpr Vec2 kDrop{0.5f, 3.7f};
  constexpr float kClearance = 0.4f;
  struct Case {
    const char* what;
    Vec2 start, end;
    bool crosses;
  };
  // Both limits are strict: a wall ending at x 0.9 or lying at y 3.7 is not in the way. Upright
  // walls do not count even inside the band. The wall sloping from (-1, 4.5) to (2, 2) is at y
  // 3.25 when it reaches x 0.5, below the drop, so it crosses.
  const Case cases[] = {
      {"from the right edge past the line", {4.4f, 3.4f}, {-0.3f, 3.4f}, true},
      {"from the left edge past the line", {-4.4f, 2.6f}, {1.0f, 2.6f}, true},
      {"ending inside the clearance", {4.4f, 2.6f}, {0.8f, 2.6f}, true},
      {"ending at the clearance's edge", {4.4f, 2.6f}, {0.9f, 2.6f}, false},
      {"ending short of the line on the left", {-4.4f, 3.4f}, {0.05f, 3.4f}, false},
      {"above the drop", {4.4f, 4.2f}, {-0.3f, 4.2f}, false},
      {"at the drop's height", {4.4f, 3.7f}, {-0.3f, 3.7f}, false},
      {"upright under the drop", {0.5f, 2.2f}, {0.5f, 3.6f}, false},
      {"upright beside the line", {0.8f, 2.2f}, {0.8f, 3.6f}, false},
      {"sloping down through the line", {-1.0f, 4.5f}, {2.0f, 2.0f}, true},
      {"sloping, under the drop only beyond the band", {-1.0f, 5.0f}, {2.0f, 3.95f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossesFallLine(c.start, c.end, kDrop, kClearance), c.crosses) << c.what;
}

}  // namespace
}  // namespace gf
