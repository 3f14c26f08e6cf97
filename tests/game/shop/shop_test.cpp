/*
 * Plays the shop on the full game scene and checks what a player would see and what reaches the
 * save. A test usually takes a tuned settings record, builds a scene on a temporary folder, starts
 * it at a chosen wave and opens the shop through its button; results are read from labels,
 * balance, board, sounds and store. Scene time and the clock are separate: Run plays frames while
 * the clock stands still, AdvanceSeconds moves only the clock, and RunWithClock is for tests that
 * need both. Restarts are tested with a second scene or store on the same folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "game/board/earning.h"
#include "game/board/shape_spawner.h"
#include "game/shop/hands_scene.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/shop_button_ui.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_scroller.h"

namespace gf {
namespace {

using Board = std::vector<std::array<int, 3>>;

// Multiplies the mantissa by its power of ten, so 1.5 with exponent 9 becomes 1.5 billion. The
// amounts in these tests are small enough for a double to hold them without loss, which allows
// exact comparisons.
double AsDouble(const BigValue& value) {
  return value.coreValue * std::pow(10.0, static_cast<double>(value.coreExponent));
}

// The shop as the tests tune it: it opens at wave 5 and one more rank follows every 3 waves.
GameSettingsRecord ShopSettings(int64_t rankZeroPrice = 100, float multiplier = 2) {
  // Starts from the defaults and overrides only what the tests calculate with. Of the base prices
  // only that of rank 0 is set; a test that depends on another rank's price must set it too.
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.ShopSettings.MinimumWaveUnlock.start = 5;
  settings.ShopSettings.WaveIntervalUnlock.start = 3;
  settings.ShopSettings.MassDiscountDurationSeconds.start = 300;
  settings.PurchaseSettings.BasePrices[0] = rankZeroPrice;
  settings.PurchaseSettings.PriceMultiplier.start = multiplier;
  return settings;
}

// Finds the entry by its object name, which ends in the rank, and expects both the object and its
// ShopItem to exist.
ShopItem& Entry(test::HandsScene& game, int rank) {
  return *game.Named("ShopItem." + std::to_string(rank)).GetComponent<ShopItem>();
}

TweenAnimation* TweenOn(SceneObject& object, std::string_view id) {
  // An object can carry several tweens, so the type alone is not enough and the id decides.
  // Without a match the result is null.
  for (const auto& component : object.Components())
    if (auto* tween = dynamic_cast<TweenAnimation*>(component.get()); tween && tween->Id() == id) return tween;
  return nullptr;
}

// Opens the shop through its button and lets the panel come in.
void OpenShop(test::HandsScene& game) {
  // The shop button brings its own state up to date as frames pass, so it gets a few before the
  // tap. A failed assertion in this helper returns only from the helper; the calling test goes on.
  game.Run(0.05);
  ASSERT_NE(game.input.Tap("ShopButtonUI.button"), nullptr);
  ASSERT_TRUE(game.controller->ShopController->IsOpen());
  game.Run(0.4);
}

double DiscountSecondsLeft(test::HandsScene& game) {
  // Measured against the test clock: positive while the discount runs, negative once its end has
  // passed.
  return game.controller->ShopController->massDiscountEnd.SecondsSince(game.clock.Now());
}

TEST(Shop, EntriesUnlockWithTheWaves) {
  struct Case {
    int wave;
    int buyable;
  };
  // Wave 5 opens ranks 0 and 1 together, and every third wave after it adds one, so wave 8 has
  // three. Wave 40 would give 2 + 11 = 13, which is limited to the twelve ranks there are.
  for (const Case& c : {Case{4, 0}, Case{5, 2}, Case{8, 3}, Case{40, 12}}) {
    SCOPED_TRACE(c.wave);
    test::TempFolder save;
    test::HandsScene game(save.Path(), ShopSettings());
    game.Initialize(c.wave);
    ShopController& shop = *game.controller->ShopController;
    ASSERT_EQ(shop.shopItems.size(), 12u);
    // The value is one past the highest buyable rank, so it equals the number of buyable ranks,
    // and 0 means there are none.
    EXPECT_EQ(shop.GetHighestUnlockedShapeRank(), c.buyable);
    EXPECT_EQ(shop.Unlocked(), c.wave >= 5);
    for (int rank = 0; rank < 12; ++rank) EXPECT_EQ(Entry(game, rank).Locked(), rank >= c.buyable) << rank;
    for (int rank = 0; rank < 12; ++rank)
      EXPECT_FALSE(game.Named("ShopItem." + std::to_string(rank) + ".rewardedButton").ActiveSelf())
          << "no free-shape offer before the network has an ad";
  }
}

TEST(Shop, LockedEntriesShowTheWaveThatUnlocksThem) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(4);
  const auto text = [&](int rank) {
    return game.Named("ShopItem." + std::to_string(rank))
        .FindInSubtree("ShopItem.lockedRankText")
        ->GetComponent<TextLabel>()
        ->text;
  };
  EXPECT_EQ(text(0), "Unlocks at wave 5");
  EXPECT_EQ(text(1), "Unlocks at wave 5");
  EXPECT_EQ(text(2), "Unlocks at wave 8");
  // Ranks 0 and 1 share the first unlock wave; after them rank r waits for 5 + 3 * (r - 1), which
  // for rank 11 is 35.
  EXPECT_EQ(text(11), "Unlocks at wave 35");
}

TEST(Shop, PricesGrowWithEveryPurchaseAndTheDiscountCutsAQuarter) {
  for (const bool discounted : {false, true}) {
    SCOPED_TRACE(discounted ? "with the mass discount" : "at the full price");
    test::TempFolder save;
    test::HandsScene game(save.Path(), ShopSettings(100, 2));
    game.Initialize(5);
    ShopController& shop = *game.controller->ShopController;
    // The clock does not move during this test, so the discount cannot run out between the
    // purchases.
    if (discounted) shop.AddMassDiscountSeconds(300);
    game.balance->SetValue(BigValue(10'000.0));
    OpenShop(game);
    const TextLabel& price =
        *game.Named("ShopItem.0.button").FindInSubtree("ShopItem.buttonText")->GetComponent<TextLabel>();

    // The first purchase costs the base price, the second already four times as much, and from
    // there the multiplier of 2 applies. With the discount the three prices are 75, 300 and 600.
    const double full[] = {100, 400, 800};
    double spent = 0;
    for (int bought = 0; bought < 3; ++bought) {
      const double expected = full[bought] * (discounted ? 0.75 : 1);
      EXPECT_EQ(AsDouble(shop.GetShapeCost(0)), expected);
      EXPECT_EQ(price.text, BigValue(expected).ValueString());
      ASSERT_NE(game.input.Tap("ShopItem.0.button"), nullptr);
      spent += expected;
      EXPECT_EQ(AsDouble(game.balance->LastValue()), 10'000 - spent);
      EXPECT_EQ(game.SavedInt(ShopItem::SpawnedShapeCountKey(0)), bought + 1);
      // Lets the label and the button catch up with the new price before the next round reads and
      // taps them.
      game.Run(0.05);
    }
    EXPECT_EQ(game.SavedBoard().size(), 3u);
    EXPECT_EQ(game.sounds->CountOf("Purchase"), 3u);
  }
}

TEST(Shop, RankZeroInTheShopCountsTheBuyButtonsPurchases) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings(100, 2));
  game.Initialize(4);
  game.balance->SetValue(BigValue(10'000.0));
  game.Run(0.05);
  // At wave 4 the shop is still locked, so these purchases can only come from the separate buy
  // button. Both places share one count for rank 0, and two purchases there make the shop ask the
  // third price.
  game.input.Tap("ShapePurchaseUI.button");
  game.Run(0.05);
  game.input.Tap("ShapePurchaseUI.button");
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 10'000 - 100 - 400);
  EXPECT_EQ(AsDouble(game.controller->ShopController->GetShapeCost(0)), 800) << "the third rank-0 purchase";
}

TEST(Shop, AFullBoardShowsTheNoticeInsteadOfBuying) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  // Fills the board with rank 1 directly through the spawner, so that the purchase count of rank 0
  // stays untouched.
  for (const Ref<GridCell>& cell : game.Grid().GridCells())
    if (cell->IsUnlocked()) game.Shapes().SpawnShape(1, *cell);
  game.balance->SetValue(BigValue(10'000.0));
  OpenShop(game);
  // Opening the shop makes sounds of its own; clearing them leaves only those of the tap.
  game.sounds->Clear();
  game.input.Tap("ShopItem.0.button");
  EXPECT_TRUE(game.Named("NotificationUI").ActiveSelf());
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 10'000);
  // The count must be missing from the save altogether, not merely zero: a refused purchase writes
  // nothing.
  EXPECT_FALSE(game.SavedInt(ShopItem::SpawnedShapeCountKey(0)).has_value());
  EXPECT_EQ(game.sounds->CountOf("Purchase"), 0u);
  EXPECT_EQ(game.sounds->CountOf("Cancel"), 1u);
}

TEST(Shop, ALockedEntryCannotBeBoughtWhateverTheBalance) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  game.balance->SetValue(BigValue(1e12));
  OpenShop(game);
  EXPECT_FALSE(game.Named("ShopItem.2.button").GetComponent<Button>()->interactable);
  EXPECT_TRUE(game.Named("ShopItem.1.button").GetComponent<Button>()->interactable);
  // Calls the purchase directly, past the disabled button, so the entry has to refuse by its own
  // lock.
  Entry(game, 2).Buy();
  EXPECT_EQ(AsDouble(game.balance->LastValue()), 1e12);
  EXPECT_TRUE(game.SavedBoard().empty());
}

TEST(Shop, TwoDiscountVideosReachNoFurtherThan450Seconds) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  OpenShop(game);
  ShopController& shop = *game.controller->ShopController;
  Button& offer = *game.Named("ShopController.massDiscountButton").GetComponent<Button>();
  ASSERT_TRUE(offer.Object().ActiveSelf()) << "offered once the network has an ad";
  EXPECT_FALSE(shop.DiscountActive());

  game.input.Tap("ShopController.massDiscountButton");
  // Time for the video to finish and pay out. The clock stands still meanwhile, which is why
  // exactly 300 seconds can be expected.
  game.Run(0.3);
  ASSERT_TRUE(shop.DiscountActive());
  EXPECT_DOUBLE_EQ(DiscountSecondsLeft(game), 300);
  EXPECT_TRUE(game.Named("ShopController.massDiscountActive").ActiveSelf());
  EXPECT_FALSE(game.Named("ShopController.massDiscountInactive").ActiveSelf());
  EXPECT_EQ(game.Named("ShopController.massDiscountTimer").GetComponent<TextLabel>()->text, "05:00");
  EXPECT_TRUE(game.Named("ShopItem.0").FindInSubtree("ShopItem.massDiscountIcon")->ActiveSelf());
  EXPECT_TRUE(offer.interactable) << "five minutes left: a second video may be watched";

  game.input.Tap("ShopController.massDiscountButton");
  game.Run(0.3);
  // The second video would bring the end to 300 + 300 = 600 seconds from now, but the total is cut
  // to 450.
  EXPECT_DOUBLE_EQ(DiscountSecondsLeft(game), 450) << "capped at seven and a half minutes";
  EXPECT_FALSE(offer.interactable);
  // 450 - 89.5 leaves 360.5 seconds, still too much for another video. One more second leaves
  // 359.5, and the offer returns, so the two checks enclose the limit closely.
  game.RunWithClock(89.5);
  EXPECT_FALSE(offer.interactable) << "six minutes and a half second left";
  game.RunWithClock(1);
  EXPECT_TRUE(offer.interactable);
  const std::vector<std::string> events = game.analytics.DesignEventIds();
  EXPECT_EQ(std::count(events.begin(), events.end(), "RewardedVideos:Complete:MassDiscount"), 2);
  // The end is saved: a new start of the game finds the discount still running.
  EXPECT_EQ(SaveStore(save.Path()).LoadDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END), shop.massDiscountEnd);
}

TEST(Shop, AnEndedDiscountStartsAgainFromNow) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  ShopController& shop = *game.controller->ShopController;
  shop.AddMassDiscountSeconds(300);
  // The discount ended 700 seconds ago. Had the new 300 been added to that old end, the result
  // would still lie 400 seconds in the past.
  game.clock.AdvanceSeconds(1000);
  EXPECT_FALSE(shop.DiscountActive());
  shop.AddMassDiscountSeconds(300);
  EXPECT_DOUBLE_EQ(DiscountSecondsLeft(game), 300);
}

TEST(Shop, PausedTimeIsGivenBackToARunningDiscountOnly) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  ShopController& shop = *game.controller->ShopController;

  // Without a running discount there is nothing to give back, so the pause must neither start one
  // nor write an end to the store.
  game.controller->PauseGame();
  game.clock.AdvanceSeconds(100);
  game.controller->UnpauseGame();
  EXPECT_FALSE(shop.DiscountActive()) << "a pause starts no discount";
  EXPECT_FALSE(game.store->HasKey(ShopController::SAVEKEY_MASS_DISCOUNT_END));

  shop.AddMassDiscountSeconds(300);
  game.clock.AdvanceSeconds(250);
  game.controller->PauseGame();
  game.clock.AdvanceSeconds(100);  // the discount's end passes during the pause
  // The second pause must not replace the start of the first. All 200 paused seconds have to be
  // given back to keep the 50 that were left; counting from here would return only 100 and leave
  // the discount ended.
  game.controller->PauseGame();    // a video over the pause menu
  game.clock.AdvanceSeconds(100);
  game.controller->UnpauseGame();
  EXPECT_TRUE(shop.DiscountActive());
  EXPECT_DOUBLE_EQ(DiscountSecondsLeft(game), 50) << "the 50 seconds left when the pause began";
  EXPECT_EQ(game.store->LoadDateTime(ShopController::SAVEKEY_MASS_DISCOUNT_END), shop.massDiscountEnd);
  game.clock.AdvanceSeconds(10);
  game.controller->UnpauseGame();  // a second end without a pause gives nothing
  // Ten seconds of play have passed since the real end of the pause, so 50 - 10 = 40 remain. An
  // unpause that still remembered the old pause would push the end further out.
  EXPECT_DOUBLE_EQ(DiscountSecondsLeft(game), 40);
}

TEST(Shop, TheFreeShapeCooldownHoldsAcrossARestart) {
  test::TempFolder save;
  GameSettingsRecord settings = ShopSettings();
  // Ten minutes, long enough that the restart after five falls inside the cooldown.
  settings.PurchaseSettings.FreeShapeCooldown.start = 600;
  {
    test::HandsScene game(save.Path(), settings);
    game.Initialize(5);
    OpenShop(game);
    SceneObject& offer = game.Named("ShopItem.1.rewardedButton");
    ASSERT_TRUE(offer.ActiveSelf()) << "the highest buyable rank offers a free shape";
    EXPECT_FALSE(game.Named("ShopItem.0.rewardedButton").ActiveSelf());

    game.input.Tap("ShopItem.1.rewardedButton");
    game.Run(0.5);
    EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 1}}));
    EXPECT_EQ(game.SavedInt(ShopItem::SpawnedShapeCountKey(1)), 1) << "a free shape counts as a purchase";
    EXPECT_FALSE(game.controller->ShopController->IsOpen()) << "the shop closes";
    EXPECT_TRUE(game.controller->ShopController->FreeShapeActive());
    const std::vector<std::string> events = game.analytics.DesignEventIds();
    EXPECT_NE(std::find(events.begin(), events.end(), "RewardedVideos:Complete:FreeShape"), events.end());
    OpenShop(game);
    EXPECT_FALSE(offer.ActiveSelf());
  }
  test::HandsScene again(save.Path(), settings);
  // The clock moves before the game starts, so the five minutes count as time spent away.
  again.clock.AdvanceSeconds(300);
  again.Initialize();
  // Five minutes away pay for the time away first; the popup covers the shop's button until it is collected.
  again.Run(0.05);
  ASSERT_NE(again.input.Tap("IdlePopupUI.collect"), nullptr);
  again.Run(2.5);
  OpenShop(again);
  SceneObject& offer = again.Named("ShopItem.1.rewardedButton");
  EXPECT_FALSE(offer.ActiveSelf()) << "five minutes into a ten-minute cooldown";
  // Together with the 300 seconds before the start this makes 601, just past the cooldown of 600.
  again.clock.AdvanceSeconds(301);
  again.Run(0.05);
  EXPECT_TRUE(offer.ActiveSelf());
}

TEST(Shop, AFailedFreeShapeVideoGrantsNothing) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  OpenShop(game);
  // The answer has to be set before the tap, since the tap is what asks for the video.
  game.adNetwork.AnswerNext(ScriptedAdAnswer::Cancel);
  game.input.Tap("ShopItem.1.rewardedButton");
  game.Run(0.5);
  EXPECT_TRUE(game.SavedBoard().empty());
  EXPECT_FALSE(game.controller->ShopController->FreeShapeActive());
  EXPECT_TRUE(game.controller->ShopController->IsOpen());
  // After the cancelled video the offer can be tapped again, so the player may make another try.
  EXPECT_TRUE(game.Named("ShopItem.1.rewardedButton").GetComponent<Button>()->interactable);
}

TEST(Shop, TheFirstOpeningIsRecordedAndALaterOnePointsAtTheNewRankOnce) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(8);  // rank 2 unlocks at wave 8
  ShopController& shop = *game.controller->ShopController;
  EXPECT_TRUE(shop.ShapeUnlockedThisWave());
  TweenAnimation& pointer = *TweenOn(game.Named("ShopItem.2"), "Shop_New");
  int pointed = 0;
  // Counts finished runs of the pointing tween, so each opening needs enough frames afterwards for
  // the tween to reach its end.
  Connection counted = pointer.onComplete.Subscribe([&] { ++pointed; });

  OpenShop(game);
  EXPECT_TRUE(game.store->LoadBool(ShopController::SAVEKEY_SHOP_OPENED).value_or(false));
  // The first opening must leave this flag unset; if it were written there without any pointing,
  // the second opening would have nothing left to point at.
  EXPECT_FALSE(game.store->HasKey("unlockAnimPlayed_2")) << "no pointing at the first opening ever";
  game.Run(1.5);
  EXPECT_EQ(pointed, 0);

  // The second opening points and stores the flag, and the third finds the flag and stays still,
  // so the total remains 1.
  for (int opening = 2; opening <= 3; ++opening) {
    game.input.Tap("ShopController.close");
    game.Run(0.4);
    ASSERT_FALSE(shop.IsOpen());
    OpenShop(game);
    game.Run(1.5);
  }
  EXPECT_TRUE(game.store->LoadBool("unlockAnimPlayed_2").value_or(false));
  EXPECT_EQ(pointed, 1) << "pointed at once, at the second opening";
}

// Each entry's screen rectangle, and the list's viewport's.
Rect ScreenRect(const SceneObject& object) { return PlacementOf(object)->ScreenBounds(); }

TEST(Shop, EveryOpeningStartsAtTheTopWithNoEntryCutUnderTheHeader) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(8);  // rank 2 unlocks now: a later opening points at it
  ScrollView& list = *game.Named("ShopController.scroll").GetComponent<ScrollView>();
  const Rect viewport = ScreenRect(list.Object());
  const auto noEntryCutAtTheTop = [&] {
    for (int rank = 0; rank < 12; ++rank) {
      const Rect entry = ScreenRect(game.Named("ShopItem." + std::to_string(rank)));
      // Screen y grows downwards: an entry starting above the viewport's top must also end above it.
      const bool cut = entry.y < viewport.y - 0.5f && entry.y + entry.height > viewport.y + 0.5f;
      EXPECT_FALSE(cut) << "ShopItem." << rank << " is cut by the viewport's top";
    }
  };
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_NE(game.input.Tap("ShopButtonUI.button"), nullptr);
    // Read straight after the tap, before any frame has run, so the list must already be at the
    // top when the panel first appears.
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 1e-4) << "opened at the top";
    noEntryCutAtTheTop();
    game.Run(1.5);  // the second opening scrolls to the new rank, and rests there
    noEntryCutAtTheTop();
    // A position away from the top makes the next round meaningful: without a reset on opening,
    // the list would come back at 0.37.
    list.SetVerticalNormalizedPosition(0.37f);  // the player leaves the list anywhere
    game.input.Tap("ShopController.close");
    game.Run(0.4);
  }
}

TEST(Shop, EveryRowShowsItsRankAndWhatAStrikeOnItEarns) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  const auto text = [&](int rank, std::string_view label) {
    return game.Named("ShopItem." + std::to_string(rank)).FindInSubtree(label)->GetComponent<TextLabel>()->text;
  };
  const ShapeSettingsGroup& shapes = game.settings.WaveSettings.ShapeSettings;
  // The first rank, the one after it and the top rank, so that both ends of the earning curve are
  // covered.
  for (const int rank : {0, 1, 11}) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(text(rank, "ShopItem.rankText"), fmt::format("Rank {}", rank));
    // The expected value comes from the same earning function the game has, so the loop checks
    // that the label matches it. The fixed "+4" below ties the function to a number.
    const BigValue earning(static_cast<double>(ShapeEarning(shapes.BaseEarning, shapes.EarningMultiplier, rank)));
    EXPECT_EQ(text(rank, "ShopItem.earningText"), fmt::format("+{} / strike", earning.ValueString()));
  }
  EXPECT_EQ(text(0, "ShopItem.earningText"), "+4 / strike") << "the built-in base earning";
}

TEST(Shop, OpeningAndClosing) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  ShopController& shop = *game.controller->ShopController;
  Button& shopButton = *game.Named("ShopButtonUI.button").GetComponent<Button>();
  game.sounds->Clear();
  OpenShop(game);
  EXPECT_FALSE(shopButton.interactable) << "not while the shop is open";
  game.input.Tap("ShopController.close");
  EXPECT_TRUE(shop.isClosing);
  EXPECT_TRUE(shop.IsOpen()) << "the closing tween runs first";
  // A second close while the tween is running must change nothing. Otherwise the toggle sound
  // would be heard a third time.
  shop.Close();
  game.Run(0.3);
  EXPECT_FALSE(shop.IsOpen());
  EXPECT_FALSE(shop.isClosing);
  EXPECT_EQ(game.sounds->CountOf("PopupToggle"), 2u) << "one opening and one closing";
  // The button notices the closed shop only on a later frame, so it gets a few before the check.
  game.Run(0.05);
  EXPECT_TRUE(shopButton.interactable);
}

// A wave that is complete and has run out does not give way to the next while the player shops.
TEST(Shop, TheNextWaveWaitsForTheShopToClose) {
  test::TempFolder save;
  GameSettingsRecord settings = ShopSettings();
  // Both delays are far shorter than the second that is run below, so the wave has certainly run
  // out and only the open shop keeps it from giving way.
  settings.WaveSettings.BallSpawnSettings.StartDelaySeconds = {0.2f, 0.2f};
  settings.WaveSettings.BallSpawnSettings.EndDelaySeconds = {0.2f, 0.2f};
  test::HandsScene game(save.Path(), settings);
  game.Initialize(5);
  OpenShop(game);
  game.controller->ForceLevelUp();
  game.Run(1);
  EXPECT_EQ(game.Waves().CurrentWave(), 5);
  EXPECT_FALSE(game.controller->LevelUpUI->IsOpen()) << "the level-up screen waits for the shop too";
  game.input.Tap("ShopController.close");
  game.Run(0.5);
  EXPECT_FALSE(game.controller->ShopController->IsOpen());
  // Closing the shop releases both at once: the level-up screen opens and wave 6 is already the
  // current one.
  EXPECT_TRUE(game.controller->LevelUpUI->IsOpen());
  EXPECT_EQ(game.Waves().CurrentWave(), 6);
}

TEST(Shop, TheShopButtonWaitsForTheShopToUnlock) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(4);
  game.Run(0.05);
  EXPECT_FALSE(game.Named("ShopButtonUI.button").ActiveSelf());
  // The controller opens even before the unlock wave, so the lock is kept by the button's own
  // component. Code that calls the controller directly gets no such check.
  game.controller->ShopController->Open();
  EXPECT_TRUE(game.controller->ShopController->IsOpen()) << "the shop itself opens when asked";
  game.controller->ShopController->Close();
  game.Run(0.3);
  game.Named("ShopButtonUI").GetComponent<ShopButtonUI>()->Open();
  EXPECT_FALSE(game.controller->ShopController->IsOpen()) << "the button does nothing before the unlock";
}

TEST(Shop, TheAveragePriceCoversTheBuyableRanksOnly) {
  test::TempFolder save;
  GameSettingsRecord settings = ShopSettings(100, 2);
  settings.PurchaseSettings.BasePrices[1] = 300;
  {
    test::HandsScene game(save.Path(), settings);
    game.Initialize(4);
    // An average over no ranks is defined as 0.
    EXPECT_EQ(AsDouble(game.controller->ShopController->GetAverageShapeCost()), 0) << "nothing is buyable yet";
  }
  test::TempFolder other;
  test::HandsScene game(other.Path(), settings);
  game.Initialize(5);
  // Ranks 0 and 1 are buyable at wave 5, so the average is (100 + 300) / 2 = 200. Including any
  // locked rank would change it.
  EXPECT_EQ(AsDouble(game.controller->ShopController->GetAverageShapeCost()), 200);
}

// With a straight curve, the scroll lands exactly where it was sent on the frame its time runs out, and stays.
TEST(ShopScrollerTest, LandsOnItsTargetWhenTheTimeRunsOut) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), ShopSettings());
  game.Initialize(5);
  OpenShop(game);
  ShopScroller& scroller = *game.Named("ShopController.scroll").GetComponent<ShopScroller>();
  ScrollView& view = *game.Named("ShopController.scroll").GetComponent<ScrollView>();
  // The straight line moves the list by some amount on every frame, which the strict comparison in
  // the loop depends on. A curve with a flat part or an overshoot would fail there.
  scroller.scrollCurve = ScrollCurve::Linear();
  scroller.scrollTime = 0.5f;
  scroller.Scroll(0.2f, 0.9f);
  // Below any position the list can have, so the first frame passes the comparison.
  float previous = -1;
  // The loop ends after the frame on which the timer runs out, and that frame must already have
  // put the list on 0.9, with no further one to correct it.
  while (scroller.timer > 0) {
    game.scene.Tick();
    const float now = view.VerticalNormalizedPosition();
    EXPECT_GT(now, previous);
    previous = now;
  }
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 0.9f);
  // Further frames with the timer at its end must leave the list alone, so that the player can
  // scroll freely afterwards.
  game.Run(0.3);
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 0.9f);
}

}  // namespace
}  // namespace gf
