/*
 * Integer arithmetic on the wave number alone gives the count of buyable ranks, the waves at which
 * it grows and a rank's first wave.
 */
#include "game/shop/shop_unlocks.h"

#include <algorithm>

namespace gf {

int ShopUnlocks::HighestUnlockedShapeRank(int wave) const {
  const int interval = std::max(1, waveIntervalUnlock);
  // With a = 3 and b = 2, wave 8 gives 5 / 2 = 2 steps, hence 4 ranks.
  const int steps = std::max(0, (wave - minimumWaveUnlock) / interval);
  if (wave < minimumWaveUnlock) return std::min(rankCount, steps);
  return std::min(rankCount, steps + 2);
}

bool ShopUnlocks::ShapeUnlockedAt(int wave) const {
  const int interval = std::max(1, waveIntervalUnlock);
  return minimumWaveUnlock < wave && wave <= minimumWaveUnlock + interval * (rankCount - 2) &&
         (wave - minimumWaveUnlock) % interval == 0;
}

int ShopUnlocks::UnlockWave(int rank) const { return minimumWaveUnlock + std::max(0, rank - 1) * waveIntervalUnlock; }

}  // namespace gf
