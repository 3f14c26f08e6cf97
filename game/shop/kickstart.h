#pragma once

#include <span>

#include "game/economy/big_value.h"

namespace gf {

// The upgrade roulette is offered when the board holds at least five draggable shapes (ranks given, golden shapes
// left out by the caller) and one of them is below the top rank, so there is always a shape it can upgrade.
bool RouletteRuns(std::span<const int> draggableRanks, int maximumRank);

// The whole part of the price's mantissa times its power of ten: 1.5K gives 1000, as the 32-bit conversion does,
// but as a BigValue, so a late-game price never wraps, saturates or turns negative. Below 1, 0.
BigValue WholePart(const BigValue& price);

// What the level-up kickstart pays in currency: max(minIdleEarnings, WholePart(averageShapeCost)), once when the
// roulette runs (the free upgrade is the rest of the reward), twice when it does not.
BigValue KickstartReward(int minIdleEarnings, const BigValue& averageShapeCost, bool rouletteRuns);

}  // namespace gf
