// The aim of a wave is kept over an open cell: balls that fall beside every cell earn nothing, and the wave
// could never complete.

#include <gtest/gtest.h>

#include <vector>

#include "game/balls/aim_over_cells.h"

namespace gf {
namespace {

// The built-in field: the pivot at the top centre, the muzzle 1.05 below it, three cells in the middle row.
AimGeometry Field() { return {{0, 4.7f}, 1.05f, 0.5f}; }
const std::vector<float> kFirstWaveCells{-1.6f, 0, 1.6f};

TEST(AimOverOpenCells, AnAimOverACellStaysAndOneBesideEveryCellMovesToTheNearestThatReaches) {
  struct Case {
    const char* what;
    float aim;
    std::vector<float> cells;
    float expected;
  };
  const float edge = 28.4369f;  // asin(0.5 / 1.05): the widest aim whose balls still fall over the centre cell
  const Case cases[] = {
      {"straight down over the centre", 0, kFirstWaveCells, 0},
      {"inside the centre cell's reach", 20, kFirstWaveCells, 20},
      {"the mirror image", -20, kFirstWaveCells, -20},
      {"too wide to the right", 40, kFirstWaveCells, edge},
      {"too wide to the left", -40, kFirstWaveCells, -edge},
      {"the widest the turret turns", 90, kFirstWaveCells, edge},
      {"only a side cell open: the nearest aim that reaches it", 10, {0.8f}, 16.6015f},
      {"no cell open: nothing to aim at", 40, {}, 40},
      {"every cell out of the muzzle's swing", 40, {-5, 5}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float aim = AimOverOpenCells(c.aim, Field(), c.cells);
    EXPECT_NEAR(aim, c.expected, 1e-3);
    if (!c.cells.empty() && c.expected != c.aim) {
      // The balls of the fitted aim fall at the edge of some cell's reach.
      bool overACell = false;
      for (float x : c.cells) overACell |= std::fabs(DropX(Field(), aim) - x) <= Field().reach + 1e-4f;
      EXPECT_TRUE(overACell);
    }
  }
}

TEST(AimOverOpenCells, APositiveAimDropsTheBallsToTheRightOfThePivot) {
  EXPECT_NEAR(DropX(Field(), 30), 0.525f, 1e-4);
  EXPECT_NEAR(DropX(Field(), -30), -0.525f, 1e-4);
  EXPECT_NEAR(DropX({{2, 0}, 1, 0.5f}, 0), 2, 1e-6);
}

}  // namespace
}  // namespace gf
