// The level-up screen's, the roulette's, the golden shape's and the rate-us prompt's rules as plain functions.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/board/golden_damage.h"
#include "game/settings/rate_us_count.h"
#include "game/shop/kickstart.h"
#include "game/shop/roulette_walk.h"

namespace gf {
namespace {

TEST(KickstartRules, TheRouletteNeedsFiveShapesOneOfThemBelowTheTopRank) {
  struct Case {
    std::vector<int> ranks;
    bool runs;
  };
  const Case cases[] = {
      {{0, 0, 1, 2}, false},          // four shapes
      {{0, 0, 1, 2, 3}, true},        // five
      {{11, 11, 11, 11, 11}, false},  // five, all at the top rank
      {{11, 11, 11, 11, 10}, true},   // one of them below it
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RouletteRuns(c.ranks, 11), c.runs) << c.ranks.size() << " shapes";
}

TEST(KickstartRules, TheRewardIsTheWholePartOfTheAveragePriceAtLeastTheFloorDoubledWithoutTheRoulette) {
  struct Case {
    BigValue average;
    bool roulette;
    BigValue reward;
  };
  const Case cases[] = {
      {BigValue(1500.0), true, BigValue(1000.0)},  // 1.5K: the mantissa's fraction is dropped
      {BigValue(1500.0), false, BigValue(2000.0)},
      {BigValue(40.0), false, BigValue(200.0)},  // below the floor of 100
      {BigValue(0.5), true, BigValue(100.0)},
      {BigValue(999'999.0), false, BigValue(1'998'000.0)},  // 999.999K: 999K, twice
  };
  for (const Case& c : cases)
    EXPECT_EQ(KickstartReward(100, c.average, c.roulette), c.reward) << c.average.ValueString();
}

TEST(KickstartRules, ALateGameRewardKeepsGrowingWhereThirtyTwoBitsWouldOverflow) {
  // 1.5 billion: the 32-bit product of twice it would wrap negative; 3 billion is far beyond INT32_MAX.
  const BigValue late = BigValue::FromFields(1.5, 9);
  EXPECT_EQ(KickstartReward(100, late, false), BigValue::FromFields(2, 9));
  const BigValue huge = BigValue::FromFields(7.25, 300);
  const BigValue reward = KickstartReward(100, huge, true);
  EXPECT_EQ(reward, BigValue::FromFields(7, 300));
  EXPECT_GT(KickstartReward(100, huge, false), reward);
  // Where the 32-bit result fits, it is the same.
  EXPECT_EQ(KickstartReward(100, BigValue(123'456'789.0), false).ToLong(), int64_t{123'000'000} * 2);
}

TEST(RouletteRules, FiveCandidatesTwelveStepsStoppingOnThreeVisitEveryOneInTurn) {
  EXPECT_EQ(RouletteHighlights(3, 12, 5), (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2}));
  EXPECT_EQ(RouletteHighlights(0, 4, 1), (std::vector<int>{0, 0, 0, 0})) << "one candidate takes every highlight";
  for (int chosen = 0; chosen < 7; ++chosen)
    EXPECT_EQ(RouletteTarget(13, chosen, 14, 7), (chosen + 6) % 7) << "the last lands just before the chosen one";
}

TEST(GoldenRules, EightHealthCracksAtTheThirdAndSixthHit) {
  GoldenLook look = GoldenLook::Intact;
  std::vector<GoldenLook> looks;
  for (int health = 7; health >= 1; --health) looks.push_back(look = LookAfterHit(health, look));
  EXPECT_EQ(looks,
            (std::vector<GoldenLook>{GoldenLook::Intact, GoldenLook::Intact, GoldenLook::Damaged, GoldenLook::Damaged,
                                     GoldenLook::Damaged, GoldenLook::VeryDamaged, GoldenLook::VeryDamaged}));
}

TEST(RateUsRules, TheCountdownPromptsAtZeroAndStartsAgainButNeverMovesWhileDisabled) {
  EXPECT_EQ(CountRateUsRun(20, true, 25).countdown, 19);
  EXPECT_FALSE(CountRateUsRun(20, true, 25).prompt);
  const RateUsRun due = CountRateUsRun(1, true, 25);
  EXPECT_TRUE(due.prompt);
  EXPECT_EQ(due.countdown, 25);
  EXPECT_TRUE(CountRateUsRun(0, true, 25).prompt) << "a stored countdown of 0 prompts at the next run";
  EXPECT_TRUE(CountRateUsRun(INT_MIN, true, 25).prompt);
  const RateUsRun off = CountRateUsRun(7, false, 25);
  EXPECT_FALSE(off.prompt);
  EXPECT_EQ(off.countdown, 7);
}

}  // namespace
}  // namespace gf
