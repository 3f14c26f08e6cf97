// Where the player's eye sees the balls arrive: one count per arrival however long the ball stays, and old
// arrivals fading so a changed board shows within a minute.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/autoplay/ball_arrivals.h"

namespace gf {
namespace {

double CountAt(const BallArrivals& arrivals, Vec2 cell) {
  for (const auto& [at, count] : arrivals.Counts())
    if (at == cell) return count;
  return 0;
}

TEST(BallArrivals, ABallCountsOncePerArrivalNotPerTickItStays) {
  const int first = 0;
  const int second = 0;
  const Vec2 top{2, 4};
  const Vec2 below{2, 3};
  BallArrivals arrivals;
  // The first ball lingers over the top cell for a second, then drops to the one below; the second arrives at
  // the top cell, leaves the grid for a tick and comes back.
  for (int tick = 0; tick < 60; ++tick) arrivals.Tick({{&first, top}});
  arrivals.Tick({{&first, below}, {&second, top}});
  arrivals.Tick({{&first, below}});
  arrivals.Tick({{&first, below}, {&second, top}});
  EXPECT_NEAR(CountAt(arrivals, top), 3, 0.05);
  EXPECT_NEAR(CountAt(arrivals, below), 1, 0.01);
  EXPECT_EQ(CountAt(arrivals, {0, 0}), 0);
}

TEST(BallArrivals, OldArrivalsFadeAndClearingForgetsThemAll) {
  const int ball = 0;
  const Vec2 cell{1, 1};
  BallArrivals arrivals;
  arrivals.Tick({{&ball, cell}});
  const int fadeTicks = static_cast<int>(BallArrivals::kFadeSeconds * BallArrivals::kTicksPerSecond);
  for (int tick = 0; tick < fadeTicks; ++tick) arrivals.Tick({});
  EXPECT_NEAR(CountAt(arrivals, cell), std::exp(-1.0), 0.01) << "about a third left after the fade time";

  arrivals.Tick({{&ball, cell}});
  arrivals.Clear();
  EXPECT_TRUE(arrivals.Counts().empty());
  arrivals.Tick({{&ball, cell}});
  EXPECT_EQ(CountAt(arrivals, cell), 1) << "a ball seen before the clearing arrives anew";
}

}  // namespace
}  // namespace gf
