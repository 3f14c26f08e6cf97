/*
 * Buys shapes by tapping the buttons of a running game and follows the price, the balance, the
 * saved count and the board. The price depends on the number of shapes obtained so far, and a free
 * shape raises it just as a bought one does. After changing the balance the tests run the game
 * briefly, so the interface can follow before the next tap or check. A full board must refuse the
 * purchase before any money is taken.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/board/shape_spawner.h"
#include "game/shop/hands_scene.h"

namespace gf {
namespace {

using Board = std::vector<std::array<int, 3>>;

// Turns the mantissa and decimal exponent into a plain number: 1.5 with exponent 2 gives 150. The
// tests compare the result exactly, so it suits amounts that a double represents without rounding.
double AsDouble(const BigValue& value) {
  return value.coreValue * std::pow(10.0, static_cast<double>(value.coreExponent));
}

// Changes only the base price of rank 0 and the start of the price multiplier; the other settings
// keep their defaults.
GameSettingsRecord Base50Growth15() {
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.PurchaseSettings.BasePrices[0] = 50;
  settings.PurchaseSettings.PriceMultiplier.start = 1.5f;
  return settings;
}

// The buy button through the pointer: each press takes the price and places a rank-0 shape on the first free
// cell, and the label shows the next price.
TEST(HandsSpawner, TheBuyButtonChargesFiftyThenTheGrownPrices) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), Base50Growth15());
  game.Initialize();
  game.balance->SetValue(BigValue(1000.0));
  game.Run(0.05);
  const TextLabel& label = *game.Named("ShapePurchaseUI.textField").GetComponent<TextLabel>();
  EXPECT_EQ(label.text, BigValue(50.0).ValueString());

  // The first shape costs the bare 50. After n purchases the price is 50 * 1.5^(n + 1): 112.5,
  // then 168.75. So 1000 falls to 950, 837.5 and 668.75.
  const double expected[] = {950, 837.5, 668.75};
  for (int bought = 0; bought < 3; ++bought) {
    ASSERT_NE(game.input.Tap("ShapePurchaseUI.button"), nullptr);
    EXPECT_EQ(AsDouble(game.balance->LastValue()), expected[bought]);
    EXPECT_EQ(game.SavedInt(ShapeSpawner::SAVEKEY_SPAWNED_SHAPE_COUNT), bought + 1);
    game.Run(0.05);
  }
  // Three purchases fill the three cells open at wave 1, and a fourth would find no place.
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}, {2, 2, 0}, {3, 2, 0}}));
  EXPECT_EQ(game.sounds->CountOf("Purchase"), 3u);
  EXPECT_EQ(AsDouble(game.controller->ShapeSpawner->Cost()), 50 * std::pow(1.5, 4));
}

TEST(HandsSpawner, ACountFromAnEarlierVersionPricesTheNextShape) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), Base50Growth15());
  // Only the old key is stored, as a save with four purchases would have it. The next price is
  // then 50 * 1.5^5, about 379.69.
  game.store->SaveInt(ShapeSpawner::SAVEKEY_SHAPES_BOUGHT, 4);
  game.Initialize();
  ShapeSpawner& spawner = *game.controller->ShapeSpawner;
  EXPECT_EQ(AsDouble(spawner.Cost()), 50 * std::pow(1.5, 5));
  game.balance->SetValue(BigValue(10'000.0));
  game.Run(0.05);
  game.input.Tap("ShapePurchaseUI.button");
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 10'000 - 50 * std::pow(1.5, 5));
  // The purchase writes the total, 4 + 1, under the new key. Saving 1 there would throw the price
  // back to 112.5.
  EXPECT_EQ(game.SavedInt(ShapeSpawner::SAVEKEY_SPAWNED_SHAPE_COUNT), 5);
  EXPECT_EQ(AsDouble(spawner.Cost()), 50 * std::pow(1.5, 6)) << "the old key is ignored from now on";
}

TEST(HandsSpawner, AFullBoardShowsTheNoticeAndChargesNothing) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), Base50Growth15());
  game.Initialize();
  for (int x = 1; x <= 3; ++x) game.Place(1, x, 2);
  game.balance->SetValue(BigValue(1000.0));
  game.Run(0.05);
  game.sounds->Clear();
  EXPECT_FALSE(game.controller->ShapeSpawner->CanSpawnShape());

  game.input.Tap("ShapePurchaseUI.button");
  EXPECT_TRUE(game.Named("NotificationUI").ActiveSelf());
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 1000);
  // The key must not exist at all: a refused purchase does not even write a count of zero.
  EXPECT_FALSE(game.SavedInt(ShapeSpawner::SAVEKEY_SPAWNED_SHAPE_COUNT).has_value());
  EXPECT_EQ(game.sounds->CountOf("Cancel"), 1u);
  EXPECT_EQ(game.sounds->CountOf("Purchase"), 0u);
  // Called directly, a purchase on a full board takes nothing either.
  game.controller->ShapeSpawner->BuyShape();
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 1000);
}

TEST(HandsSpawner, ABalanceOfExactlyThePriceBuysAndLeavesNothing) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), Base50Growth15());
  game.Initialize();
  // The price may use up the whole balance, so the comparison with it must include equality.
  game.balance->SetValue(BigValue(50.0));
  game.Run(0.05);
  game.input.Tap("ShapePurchaseUI.button");
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 0);
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 0}}));
  game.Run(0.05);
  EXPECT_FALSE(game.Named("ShapePurchaseUI.button").GetComponent<Button>()->interactable) << "112.5 is out of reach";
}

TEST(HandsSpawner, TheFreeShapeBubbleGivesARankZeroShapeAndRaisesThePrice) {
  test::TempFolder save;
  GameSettingsRecord settings = Base50Growth15();
  settings.PurchaseSettings.FreeShapeCooldown.start = 2;
  settings.PurchaseSettings.FreeShapeDuration.start = 3;
  test::HandsScene game(save.Path(), settings);
  game.Initialize();
  SceneObject& bubble = game.Named("FreeShapeUI.visualRoot");
  // The cooldown is 2 seconds: at 1.5 the bubble is still hidden, at 2.1 it shows.
  game.Run(1.5);
  EXPECT_FALSE(bubble.ActiveSelf());
  game.Run(0.6);
  ASSERT_TRUE(bubble.ActiveSelf());
  game.input.Tap("FreeShapeUI.visualRoot");
  EXPECT_FALSE(bubble.ActiveSelf());
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 0}}));
  // The free shape counts like a bought one, so the next price goes from 50 to 112.5 though
  // nothing was paid.
  EXPECT_EQ(AsDouble(game.controller->ShapeSpawner->Cost()), 112.5);

  // Left alone, the next bubble goes after its three seconds.
  game.Run(2.1);
  // A new cooldown of 2 seconds has run since the bubble was taken.
  ASSERT_TRUE(bubble.ActiveSelf());
  game.Run(3.1);
  EXPECT_FALSE(bubble.ActiveSelf());
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 0}}));
}

TEST(HandsSpawner, TheBuyButtonGoesForGoodOnceTheShopUnlocks) {
  test::TempFolder save;
  test::HandsScene game(save.Path());
  // Starts at exactly the unlocking wave, so the limit itself already counts as unlocked.
  game.Initialize(game.settings.ShopSettings.MinimumWaveUnlock);
  game.Run(0.05);
  EXPECT_FALSE(game.Named("ShapePurchaseUI").ActiveSelf());
  EXPECT_TRUE(game.Named("ShopButtonUI.button").ActiveSelf());
}

}  // namespace
}  // namespace gf
