/*
 * Turns per-tick ball positions into fading arrival counts by comparing each tick's list with the
 * previous one.
 */
#include "app/autoplay/ball_arrivals.h"

#include <algorithm>

namespace gf {

namespace {

// 30 seconds at 60 ticks make 1800, so each tick keeps 1799/1800 of a count.
constexpr double kKeptPerTick = 1.0 - 1.0 / (BallArrivals::kFadeSeconds * BallArrivals::kTicksPerSecond);

}  // namespace

void BallArrivals::Tick(const std::vector<BallOverCell>& balls) {
  for (auto& count : counts_) count.second *= kKeptPerTick;
  for (const BallOverCell& now : balls) {
    const auto before = std::find_if(lastTick_.begin(), lastTick_.end(),
                                     [&now](const BallOverCell& seen) { return seen.ball == now.ball; });
    // A ball missing from the last tick counts again, even over the cell it left.
    if (before != lastTick_.end() && before->cell == now.cell) continue;
    auto count = std::find_if(counts_.begin(), counts_.end(), [&now](const auto& c) { return c.first == now.cell; });
    if (count == counts_.end()) count = counts_.insert(counts_.end(), {now.cell, 0.0});
    count->second += 1;
  }
  lastTick_ = balls;
}

void BallArrivals::Clear() {
  counts_.clear();
  lastTick_.clear();
}

}  // namespace gf
