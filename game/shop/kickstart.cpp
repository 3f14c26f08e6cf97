/*
 * Works out the kickstart's terms from the values passed in alone: whether the roulette may run
 * and how much currency is paid.
 */
#include "game/shop/kickstart.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {
constexpr int kRouletteMinimumShapes = 5;
}  // namespace

bool RouletteRuns(std::span<const int> draggableRanks, int maximumRank) {
  if (static_cast<int>(draggableRanks.size()) < kRouletteMinimumShapes) return false;
  return std::any_of(draggableRanks.begin(), draggableRanks.end(),
                     [maximumRank](int rank) { return rank < maximumRank; });
}

BigValue WholePart(const BigValue& price) {
  if (price.coreExponent < 0 || !std::isfinite(price.coreValue)) return BigValue();
  return BigValue::FromFields(std::trunc(price.coreValue), price.coreExponent);
}

BigValue KickstartReward(int minIdleEarnings, const BigValue& averageShapeCost, bool rouletteRuns) {
  // With a minimum of 100 and an average price of 1.5K the score is 1000, paid as 1000 with the
  // roulette and 2000 without.
  const BigValue score = BigValue::Max(BigValue(static_cast<double>(minIdleEarnings)), WholePart(averageShapeCost));
  return rouletteRuns ? score : score * BigValue(2.0);
}

}  // namespace gf
