/*
 * Pins down the small value types that settings are made of: when a start value is clamped, which
 * bounds a random pick can reach, and how interpolation rounds and limits. The integer and float
 * types differ on purpose-built edge values, so each has its own tests. Converting a min-max range
 * to a number draws a new random value each time from one shared source, which is why some tests
 * draw many times and one seeds the source first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/random.h"
#include "game/core/game_settings.h"
#include "game/core/setting_types.h"

namespace gf {
namespace {

TEST(IntSetting, ReadsStartUnclampedWhileTheRangeKeepsItsBounds) {
  const IntSetting setting(5, 0, 3);
  // The plain conversion returns start as given, even outside the bounds; only Clamp applies them.
  const int read = setting;
  EXPECT_EQ(read, 5);
  EXPECT_EQ(setting.Min(), 0);
  EXPECT_EQ(setting.Max(), 3);
  EXPECT_EQ(setting.Clamp(5), 3);
  EXPECT_EQ(IntSetting{}.start, 0);
  EXPECT_EQ(static_cast<int>(IntSetting{}), 0);
}

TEST(FloatSetting, StartIsClampedButTheConversionIsNot) {
  const FloatSetting setting(5, 0, 3);
  EXPECT_EQ(setting.Start(), 3.0f);
  EXPECT_EQ(static_cast<float>(setting), 5.0f);
  EXPECT_EQ(FloatSetting(-1, 0, 3).Start(), 0.0f);
}

TEST(FloatSetting, EmptyConstructorReadsOne) {
  const FloatSetting setting;
  EXPECT_EQ(static_cast<float>(setting), 1.0f);
  EXPECT_EQ(setting.min, 0.0f);
  EXPECT_EQ(setting.max, 0.0f);
  EXPECT_EQ(setting.Start(), 0.0f) << "start 1 clamped into the empty range [0, 0]";
}

TEST(FloatSetting, GetLerpPlacesASizeWithinTheRange) {
  const FloatSetting setting(0, 2, 6);
  // The result is the distance from min over the width: (4 - 2) / (6 - 2) = 0.5. Sizes outside the
  // range give 0 or 1.
  EXPECT_EQ(setting.GetLerp(4), 0.5f);
  EXPECT_EQ(setting.GetLerp(2), 0.0f);
  EXPECT_EQ(setting.GetLerp(6), 1.0f);
  EXPECT_EQ(setting.GetLerp(10), 1.0f);
  EXPECT_EQ(setting.GetLerp(-3), 0.0f);
  EXPECT_EQ(FloatSetting(1, 4, 4).GetLerp(4), 0.0f) << "equal bounds give 0, not a division by zero";
}

TEST(MinMaxInt, DrawsFromMinUpToButNotIncludingMax) {
  const MinMaxInt range(2, 5);
  std::set<int> seen;
  // Inserting the range converts it to int, which makes a fresh draw on each pass. With 2000 draws
  // over three values, missing one by chance is practically impossible.
  for (int draw = 0; draw < 2000; ++draw) seen.insert(range);
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

  // With an excluded upper bound this range is empty, and the draw falls back to min.
  const MinMaxInt fixed(4, 4);
  for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(fixed.GetRandom(), 4);
}

TEST(MinMaxInt, ClampIncludesBothBounds) {
  const MinMaxInt range(-2, 7);
  EXPECT_EQ(range.Clamp(-3), -2);
  EXPECT_EQ(range.Clamp(-2), -2);
  EXPECT_EQ(range.Clamp(7), 7);
  EXPECT_EQ(range.Clamp(8), 7);
  EXPECT_EQ(range.Clamp(3), 3);
}

TEST(MinMaxInt, LerpRoundsHalvesToEvenAndClampsAfterwards) {
  const MinMaxInt range(0, 10);
  EXPECT_EQ(range.Lerp(0.25f), 2) << "2.5 rounds to the even 2";
  // 0.35f is slightly less than 0.35. Its product with 10 is exactly 3.5 only when rounded to
  // float; worked out in double it would be about 3.49999994 and round to 3.
  EXPECT_EQ(range.Lerp(0.35f), 4) << "3.5 rounds to the even 4";
  EXPECT_EQ(range.Lerp(0.57f), 6);
  EXPECT_EQ(range.Lerp(1.5f), 10) << "t is not limited, the result is";
  EXPECT_EQ(range.Lerp(-0.5f), 0);
  // The limit must be applied before the conversion to int, since converting a float beyond the
  // int range is undefined in C++. NaN has no such order and ends at 0, the minimum here.
  EXPECT_EQ(range.Lerp(1e30f), 10) << "a huge t must not overflow the conversion";
  EXPECT_EQ(range.Lerp(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(MinMaxInt(-4, 4).Lerp(0.5f), 0);
}

TEST(MinMaxFloat, DrawsWithinTheRangeAndEitherEndIsReachable) {
  const MinMaxFloat range(1, 2);
  float lowest = 2;
  float highest = 1;
  for (int draw = 0; draw < 2000; ++draw) {
    const float value = range;
    ASSERT_GE(value, 1.0f);
    ASSERT_LE(value, 2.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // Each end's hundredth is missed by all 2000 even draws with a chance of about 2 in a billion,
  // so a failure points to the range and not to luck.
  EXPECT_LT(lowest, 1.01f);
  EXPECT_GT(highest, 1.99f);

  // Over the narrowest range a float allows, both ends must come up: the upper bound is included.
  const MinMaxFloat narrow(1, std::nextafter(1.0f, 2.0f));
  std::set<float> seen;
  for (int draw = 0; draw < 200; ++draw) seen.insert(narrow.GetRandom());
  EXPECT_EQ(seen, (std::set<float>{narrow.min, narrow.max}));
}

TEST(MinMaxFloat, ClampAndLerpLimitToTheRange) {
  const MinMaxFloat range(1, 3);
  EXPECT_EQ(range.Clamp(0), 1.0f);
  EXPECT_EQ(range.Clamp(4), 3.0f);
  EXPECT_EQ(range.Clamp(2.5f), 2.5f);
  EXPECT_EQ(range.Lerp(0.5f), 2.0f);
  // Unlike the integer range, which limits the result, t itself is held to 1 here: 1 + 2 * 1 = 3.
  EXPECT_EQ(range.Lerp(2), 3.0f) << "t is limited to [0, 1] first";
  EXPECT_EQ(range.Lerp(-1), 1.0f);
}

TEST(SettingTypes, PicksComeFromTheSharedSourceSoASeedRepeatsThem) {
  const MinMaxInt health(1, 100);
  const MinMaxFloat scale(0, 1);
  Random::Shared().Seed(1234);
  const int firstHealth = health;
  const float firstScale = scale;
  Random::Shared().Seed(1234);
  // The picks must be repeated in the same order, health first, because both advance the one
  // shared source.
  EXPECT_EQ(static_cast<int>(health), firstHealth);
  EXPECT_EQ(static_cast<float>(scale), firstScale);
}

TEST(GameSettingsRecord, ConstructorDefaultsAndMaximumRank) {
  GameSettingsRecord settings;
  EXPECT_EQ(settings.resetDelay, 3.0f);
  EXPECT_EQ(settings.initialGems, 45);
  EXPECT_EQ(settings.initialScore, 500.0);
  EXPECT_EQ(settings.initialWave, 1);
  EXPECT_EQ(settings.startDelay, 3.0f);
  EXPECT_EQ(settings.rateUs, (RateUsData{20, 25, 3}));
  // The maximum rank is the number of templates minus one, so a record without templates gives -1
  // and twelve templates give 11.
  EXPECT_EQ(settings.MaximumRank(), -1);
  for (int rank = 0; rank < 12; ++rank) settings.shapeRankTemplates.push_back({"Shape" + std::to_string(rank)});
  EXPECT_EQ(settings.MaximumRank(), 11);
}

}  // namespace
}  // namespace gf
