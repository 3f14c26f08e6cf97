// The reward rule for time away, without a scene: which absences pay, how many minutes, the dip of the scaling
// between no time and the cap, the base by wave, and the reward to the cent.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/idle/offline_reward.h"

namespace gf {
namespace {

double AsDouble(const BigValue& value) { return value.coreValue * std::pow(10.0, value.coreExponent); }

TEST(OfflineReward, WhichAbsencesPayAndHowManyMinutes) {
  struct Case {
    double secondsAway;
    int minMinutes;
    std::optional<int> minutes;
  };
  const Case cases[] = {
      {5 * 60, 10, std::nullopt},           // shorter than the minimum
      {10 * 60 - 0.001, 10, std::nullopt},  // a hair short of it
      {10 * 60, 10, 10},                    // exactly the minimum
      {59.9 * 60, 10, 59},                  // the fraction is dropped
      {121 * 60, 10, 120},                  // the cap
      {-3600, 0, std::nullopt},             // a clock earlier than the leaving time pays nothing
      {30, 0, std::nullopt},                // under a minute would offer 0
      {1e13, 10, 120},                      // a leaving time far in the past: capped, not wrapped
      {std::nan(""), 0, std::nullopt},      // no number at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaidMinutes(c.secondsAway, c.minMinutes, 120), c.minutes) << c.secondsAway << " s away";
}

TEST(OfflineReward, TheScalingIsOneAtNoTimeAndAtTheCapAndDipsToTwentyThreeTwentySevenths) {
  EXPECT_FLOAT_EQ(ScaledRewardMultiplier(0, 120), 1.0f);
  EXPECT_FLOAT_EQ(ScaledRewardMultiplier(120, 120), 1.0f);
  EXPECT_FLOAT_EQ(ScaledRewardMultiplier(60, 120), 0.875f);
  EXPECT_FLOAT_EQ(ScaledRewardMultiplier(80, 120), 23.0f / 27.0f);
  for (int minutes = 1; minutes < 120; ++minutes)
    EXPECT_GE(ScaledRewardMultiplier(minutes, 120), ScaledRewardMultiplier(80, 120)) << minutes;
}

TEST(OfflineReward, TheBaseIsTheThresholdUpToWaveNineAndTheAveragePriceAfter) {
  const BigValue average(4500.0);
  EXPECT_EQ(OfflineRewardBase(1, 300, average), BigValue(300.0));
  EXPECT_EQ(OfflineRewardBase(5, 1200, average), BigValue(1200.0));
  EXPECT_EQ(OfflineRewardBase(9, 8000, average), BigValue(8000.0));
  EXPECT_EQ(OfflineRewardBase(10, 9000, average), average);
}

TEST(OfflineReward, MinutesTimesTheMultipliedBaseTimesTheScaling) {
  // 60 of 120 minutes on a base of 1200 at 0.5: 60 x 600 x 0.875.
  EXPECT_DOUBLE_EQ(AsDouble(OfflineReward(60, 120, BigValue(1200.0), 0.5f)), 31'500.0);
  EXPECT_DOUBLE_EQ(AsDouble(OfflineReward(120, 120, BigValue(1200.0), 0.5f)), 72'000.0);
  // The scaling in single precision, as the game computes it.
  const float b = 59.0f / 120.0f;
  const float s = b * (b * (b - 1.0f)) + 1.0f;
  EXPECT_DOUBLE_EQ(AsDouble(OfflineReward(59, 120, BigValue(1000.0), 1.5f)), 59.0 * 1500.0 * static_cast<double>(s));
  // A late-game base far beyond a double's integers stays a big number.
  const BigValue huge = OfflineReward(120, 120, BigValue::FromFields(2.5, 303), 0.5f);
  EXPECT_EQ(huge.coreExponent, 303);
  EXPECT_DOUBLE_EQ(huge.coreValue, 150.0);
}

}  // namespace
}  // namespace gf
