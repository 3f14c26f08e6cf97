/*
 * Works out an offline reward in functions without state: PaidMinutes turns seconds into payable
 * minutes, OfflineRewardBase picks the worth of a minute, and OfflineReward multiplies the two
 * with the setting and the curve from ScaledRewardMultiplier.
 */
#include "game/idle/offline_reward.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {
constexpr int kLastThresholdWave = 9;
constexpr double kSecondsPerMinute = 60;
}  // namespace

std::optional<int32_t> PaidMinutes(double secondsAway, int minMinutesOffline, int maxIdleMinutes) {
  const double minutesAway = secondsAway / kSecondsPerMinute;
  // Written as a negation so that a NaN absence, which fails the comparison, pays nothing.
  if (!(minutesAway >= minMinutesOffline) || minutesAway < 1) return std::nullopt;
  // Capped while still a double: a saved time from far in the past must not overflow the 32-bit count.
  const double capped = std::min(std::floor(minutesAway), static_cast<double>(maxIdleMinutes));
  // With a cap of 60, 3725 seconds are 62.08 minutes and pay 60.
  return static_cast<int32_t>(capped);
}

float ScaledRewardMultiplier(int32_t minutes, int maxIdleMinutes) {
  const float b = static_cast<float>(minutes) / static_cast<float>(maxIdleMinutes);
  return b * (b * (b - 1.0f)) + 1.0f;
}

BigValue OfflineRewardBase(int currentWave, int64_t nextWaveScoreThreshold, const BigValue& averageShapeCost) {
  if (currentWave <= kLastThresholdWave) return BigValue(static_cast<double>(nextWaveScoreThreshold));
  return averageShapeCost;
}

BigValue OfflineReward(int32_t minutes, int maxIdleMinutes, const BigValue& base, float idleRewardMultiplier) {
  const float s = ScaledRewardMultiplier(minutes, maxIdleMinutes);
  // 30 minutes under a cap of 60, with base 100 and multiplier 0.5, give 30 * 50 * 0.875 = 1312.5.
  return BigValue(static_cast<double>(minutes)) * (base * BigValue(static_cast<double>(idleRewardMultiplier))) *
         BigValue(static_cast<double>(s));
}

}  // namespace gf
