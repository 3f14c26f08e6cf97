// The player's shop habits on a hand-made view: a shape remembered as affordable but scrolled out of sight is
// looked for, and one that cannot be found is forgotten, so the player never opens and closes the shop for ever.

#include <gtest/gtest.h>

#include "app/autoplay/autoplay_policy.h"

namespace gf {
namespace {

SeenShopEntry Entry(int rank, double price, double balance, float screenY) {
  return {rank, BigValue(price), !(BigValue(balance) < BigValue(price)), Vec2{800, screenY}};
}

// A board with room, a balance of 1000 and the shop open on its first six entries, none affordable.
TableView ShopOnCheapEntries() {
  TableView view;
  view.wave = 30;
  view.balance = BigValue(1000.0);
  view.openCells = {{{0, 0}, {0, 0}, true, 0}};
  view.shopOpen = true;
  for (int rank = 0; rank < 6; ++rank) view.shopEntries.push_back(Entry(rank, 2000, 1000, 600.f + 200.f * rank));
  return view;
}

TEST(AutoplayPolicy, AnAffordableShapeRememberedFurtherDownTheShopIsLookedForByPushingTheListUp) {
  TableView view = ShopOnCheapEntries();
  PlayerMemory memory;
  memory.shopPrices = {{6, BigValue(500.0), true, {800, 1800}}};
  const std::optional<PlayerAction> action = ChooseAction(view, {}, memory);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->kind, PlayerAction::Kind::Drag) << action->why;
  EXPECT_TRUE(action->onScreen);
  EXPECT_LT(action->to.y, action->from.y) << "the finger moves up, bringing the lower entries into sight";
}

TEST(AutoplayPolicy, AShapeThatCannotBeFoundIsForgottenAndTheClosedShopStaysClosed) {
  TableView inside = ShopOnCheapEntries();
  PlayerMemory memory;
  memory.shopPrices = {{6, BigValue(500.0), true, {800, 1800}}};
  // The list does not move (the entry is no longer on sale): every look shows the same six entries.
  std::optional<PlayerAction> action;
  for (int look = 0; look < 20; ++look) {
    action = ChooseAction(inside, {}, memory);
    ASSERT_TRUE(action);
    if (action->kind == PlayerAction::Kind::Tap) break;
  }
  ASSERT_EQ(action->kind, PlayerAction::Kind::Tap);
  EXPECT_EQ(action->name, "ShopController.close");

  TableView outside = inside;
  outside.shopOpen = false;
  outside.shopEntries.clear();
  outside.pressable = {"ShopButtonUI.button"};
  const std::optional<PlayerAction> next = ChooseAction(outside, {}, memory);
  EXPECT_FALSE(next && next->name == "ShopButtonUI.button") << "nothing it remembers is affordable any more";
}

TEST(AutoplayPolicy, AnAffordableEntryInSightIsBoughtBeforeAnyLooking) {
  TableView view = ShopOnCheapEntries();
  view.shopEntries[2] = Entry(2, 900, 1000, 1000);
  PlayerMemory memory;
  memory.shopPrices = {{6, BigValue(500.0), true, {800, 1800}}};
  const std::optional<PlayerAction> action = ChooseAction(view, {}, memory);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->name, "ShopItem.2.button");
}

}  // namespace
}  // namespace gf
