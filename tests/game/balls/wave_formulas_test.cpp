#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/balls/wave_settings_draw.h"
#include "game/balls/wave_threshold.h"

namespace gf {
namespace {

TEST(WaveThreshold, HandSetThresholdsForTheFirstWavesThenTheComputedOne) {
  const std::vector<int> predefined{10, 20, 30};
  EXPECT_EQ(ThresholdInForce(predefined, 1, 999), 10);
  EXPECT_EQ(ThresholdInForce(predefined, 3, 999), 30);
  EXPECT_EQ(ThresholdInForce(predefined, 4, 999), 999);
  EXPECT_EQ(ThresholdInForce({}, 1, 999), 999);
}

TEST(WaveThreshold, BoardEarningsTimesTheWaveFactorWithTheFloorFromItsWave) {
  struct Case {
    int wave;
    double earnings;
    int minWave;
    int minThreshold;
    int64_t expected;
  };
  // Base 1, increment 0.5: wave 20 has the factor 1 + 0.5 x 2^2 = 3.
  const std::vector<Case> cases = {
      {20, 40, 100, 0, 120},     // shapes earning 10 and 30
      {20, 0, 100, 0, 3},        // an empty board counts as 1: the whole part of the factor
      {20, 0.5, 100, 0, 3},      // so does a board earning less than 1
      {20, 40, 21, 500, 120},    // below the floor's wave the computed value stands
      {20, 40, 20, 500, 500},    // from it on the floor holds
      {20, 1000, 5, 500, 3000},  // and a value above the floor is kept
  };
  const float factor = ThresholdFactor(1, 0.5f, 20);
  EXPECT_EQ(factor, 3.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earnings);
    EXPECT_EQ(ComputeThreshold(BigValue(c.earnings), factor, c.wave, c.minWave, c.minThreshold), c.expected);
  }
}

TEST(WaveThreshold, TheFactorIsSinglePrecisionAndTheThresholdTruncated) {
  // Wave 7: 0.6 + 0.15 x 0.49 in floats, times an earning of 100, truncated toward zero.
  const float factor = ThresholdFactor(0.6f, 0.15f, 7);
  EXPECT_EQ(factor, 0.6f + 0.15f * (0.7f * 0.7f));
  EXPECT_EQ(ComputeThreshold(BigValue(100.0), factor, 7, 100, 0),
            static_cast<int64_t>(100.0 * static_cast<double>(factor)));
}

BallSpawnSettingsGroup Spawn(float halfMin, float halfMax, float minimumDifference) {
  BallSpawnSettingsGroup spawn;
  spawn.SpawnerHalfAngle = {halfMin, halfMax};
  spawn.SpawnerAngleMinimumDifference = FloatSetting(minimumDifference, 0, 90);
  return spawn;
}

TEST(WaveSettingsDraw, HealthExcludesItsMaximumAndEveryRangeIsDrawnInside) {
  WaveSettingsGroup settings;
  settings.BallSettings.SpawnHealth = {1, 4};
  settings.BallSettings.SpawnScale = {0.8f, 1.0f};
  settings.BallSpawnSettings = Spawn(5, 35, 10);
  settings.BallSpawnSettings.StartDelaySeconds = {0.5f, 1.0f};
  settings.BallSpawnSettings.SpawnDelaySeconds = {0.4f, 0.7f};
  settings.BallSpawnSettings.EndDelaySeconds = {1.5f, 2.5f};
  Random random(7);
  std::set<int> healths;
  for (int i = 0; i < 2000; ++i) {
    const WaveSettings drawn = DrawWaveSettings(settings, std::nullopt, random);
    healths.insert(drawn.SpawnHealth);
    EXPECT_GE(drawn.SpawnScale, 0.8f);
    EXPECT_LE(drawn.SpawnScale, 1.0f);
    EXPECT_GE(drawn.StartDelay, 0.5f);
    EXPECT_LE(drawn.StartDelay, 1.0f);
    EXPECT_GE(drawn.SpawnDelay, 0.4f);
    EXPECT_LE(drawn.SpawnDelay, 0.7f);
    EXPECT_GE(drawn.EndDelay, 1.5f);
    EXPECT_LE(drawn.EndDelay, 2.5f);
    EXPECT_GE(std::fabs(drawn.EmitterAngle), 5.f);
    EXPECT_LE(std::fabs(drawn.EmitterAngle), 35.f);
  }
  EXPECT_EQ(healths, (std::set<int>{1, 2, 3}));
}

TEST(WaveSettingsDraw, TheNewAngleKeepsItsDistanceFromThePreviousOneOnItsSide) {
  // Previous wave at +20 with a difference of 15: on the positive side at most +5 or at least +35; on the
  // negative side every magnitude fits.
  const BallSpawnSettingsGroup spawn = Spawn(0, 40, 15);
  Random random(11);
  int positive = 0;
  int negative = 0;
  bool negativeNearZero = false;
  for (int i = 0; i < 4000; ++i) {
    const float angle = DrawEmitterAngle(spawn, 20.f, random);
    EXPECT_GE(std::fabs(angle - 20.f), 15.f) << angle;
    if (angle >= 0) {
      ++positive;
      EXPECT_TRUE(angle <= 5.f || angle >= 35.f) << angle;
    } else {
      ++negative;
      negativeNearZero = negativeNearZero || angle > -5.f;
    }
  }
  EXPECT_GT(positive, 1500);
  EXPECT_GT(negative, 1500);
  EXPECT_TRUE(negativeNearZero) << "the other side takes small magnitudes too";
}

TEST(WaveSettingsDraw, TheFirstAngleIsFreeAndAnImpossibleDifferenceSettlesForTheWidestDraw) {
  Random random(3);
  const float first = DrawEmitterAngle(Spawn(10, 30, 90), std::nullopt, random);
  EXPECT_GE(std::fabs(first), 10.f);
  EXPECT_LE(std::fabs(first), 30.f);

  // Nothing in [10, 30] lies 90 degrees from +25 on either side: the draw gives up with a log line and takes the
  // magnitude farthest from the previous angle among its draws.
  log::Capture capture;
  for (int i = 0; i < 50; ++i) {
    const float angle = DrawEmitterAngle(Spawn(10, 30, 90), 25.f, random);
    if (angle > 0)
      EXPECT_LT(angle, 13.f) << "the farthest positive draw lies near 10";
    else
      EXPECT_LT(angle, -27.f) << "the farthest negative draw lies near -30";
  }
  EXPECT_EQ(capture.Count("[WAVES] No emitter angle at least 90 degrees from 25 after 64 draws; taking"), 50u);
}

}  // namespace
}  // namespace gf
