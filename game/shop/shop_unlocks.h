#pragma once

namespace gf {

// When the shop's ranks become buyable. The shop opens at wave `minimumWaveUnlock` (a) with ranks 0 and 1, and
// one further rank becomes buyable every `waveIntervalUnlock` (b, at least 1) waves after that, until all
// `rankCount` (N) ranks are.
struct ShopUnlocks {
  int minimumWaveUnlock = 1;
  int waveIntervalUnlock = 1;
  int rankCount = 0;

  // The number of buyable ranks at the wave (ranks 0 ... result - 1): 0 before wave a, then
  // min(N, (wave - a) / b + 2).
  int HighestUnlockedShapeRank(int wave) const;
  // True at the waves a + k·b, 0 < k <= N - 2, at which one more rank becomes buyable (not at wave a itself).
  bool ShapeUnlockedAt(int wave) const;
  // The first wave at which the rank is buyable: a + max(0, rank - 1)·b.
  int UnlockWave(int rank) const;
};

}  // namespace gf
