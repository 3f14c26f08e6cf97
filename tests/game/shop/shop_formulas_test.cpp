/*
 * Checks the shop's plain calculations on literal values, with no scene or save: which ranks a
 * wave opens, when a discount ends and how a scroll curve is read.
 */
#include <gtest/gtest.h>

#include "game/shop/mass_discount.h"
#include "game/shop/scroll_curve.h"
#include "game/shop/shop_unlocks.h"

namespace gf {
namespace {

TEST(ShopUnlocks, RanksOpenAtTheFirstWaveAndOneMoreEveryInterval) {
  // Two ranks open together at wave 5, then one every 3 waves up to 12. Wave 34 gives 2 + 29 / 3 =
  // 11 in whole numbers.
  const ShopUnlocks unlocks{5, 3, 12};
  const std::pair<int, int> buyable[] = {{1, 0},  {4, 0},  {5, 2},   {7, 2},   {8, 3},
                                         {10, 3}, {11, 4}, {34, 11}, {35, 12}, {80, 12}};
  for (const auto& [wave, count] : buyable) EXPECT_EQ(unlocks.HighestUnlockedShapeRank(wave), count) << wave;
  // Wave 5 itself does not count as an unlock; 8, 11 and so on up to 35 do.
  for (int wave = 1; wave <= 40; ++wave)
    EXPECT_EQ(unlocks.ShapeUnlockedAt(wave), wave > 5 && wave <= 35 && (wave - 5) % 3 == 0) << wave;
  EXPECT_EQ(unlocks.UnlockWave(0), 5);
  EXPECT_EQ(unlocks.UnlockWave(1), 5);
  EXPECT_EQ(unlocks.UnlockWave(2), 8);
  EXPECT_EQ(unlocks.UnlockWave(11), 35);
  // An interval of one: a rank a wave.
  EXPECT_EQ((ShopUnlocks{2, 1, 4}.HighestUnlockedShapeRank(3)), 3);
}

TEST(MassDiscountEnd, VideosAddTimeFromNowOrTheEndAndNeverReachPastTheCap) {
  const DateTime now = DateTime::Utc(1'000'000'000'000);
  EXPECT_EQ(MassDiscount::Extend(std::nullopt, now, 300), now.AddSeconds(300));
  // 300 + 300 would be 600 seconds from now, so the 450 cap applies.
  EXPECT_EQ(MassDiscount::Extend(now.AddSeconds(300), now, 300), now.AddSeconds(450));
  EXPECT_EQ(MassDiscount::Extend(now.AddSeconds(100), now, 300), now.AddSeconds(400));
  EXPECT_EQ(MassDiscount::Extend(now.AddSeconds(-50), now, 300), now.AddSeconds(300)) << "an ended one starts anew";
  // A pause gives its whole time back, counted from the old end even when that passed during the pause.
  EXPECT_EQ(MassDiscount::CreditPause(now.AddSeconds(-20), now, 100), now.AddSeconds(80));
  EXPECT_EQ(MassDiscount::CreditPause(now.AddSeconds(400), now, 100), now.AddSeconds(450));
}

TEST(ScrollCurveTest, JoinsItsKeysAndHoldsItsEnds) {
  // Between keys the value runs straight: 0.25 is halfway to 0.8, giving 0.4. A curve without keys
  // gives 0.
  const ScrollCurve curve{{{0, 0}, {0.5f, 0.8f}, {1, 1}}};
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.4f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.9f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 1);
  EXPECT_FLOAT_EQ(ScrollCurve{}.Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace gf
