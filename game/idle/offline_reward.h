#pragma once

#include <cstdint>
#include <optional>

#include "game/economy/big_value.h"

namespace gf {

// The minutes an absence of secondsAway pays: its whole minutes, at most maxIdleMinutes. None when it pays
// nothing: shorter than minMinutesOffline (a clock that reads earlier than the leaving time included), or under
// one whole minute, which would only offer a reward of 0.
std::optional<int32_t> PaidMinutes(double secondsAway, int minMinutesOffline, int maxIdleMinutes);

// S = B^3 - B^2 + 1 with B = minutes / maxIdleMinutes, in single precision, as B * (B * (B - 1)) + 1: 1 for no
// time and for the cap, lowest (23/27) at two thirds of the cap. maxIdleMinutes must be at least 1.
float ScaledRewardMultiplier(int32_t minutes, int maxIdleMinutes);

// What the absence is worth per minute before the multipliers: the wave's threshold up to wave 9 (the shop's
// prices are still far below what a wave pays then), the mean price of the unlocked shop offers after it.
BigValue OfflineRewardBase(int currentWave, int64_t nextWaveScoreThreshold, const BigValue& averageShapeCost);

// minutes x (base x idleRewardMultiplier) x S, multiplied in that grouping.
BigValue OfflineReward(int32_t minutes, int maxIdleMinutes, const BigValue& base, float idleRewardMultiplier);

}  // namespace gf
