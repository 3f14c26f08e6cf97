#include "app/autoplay/autoplay_policy.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <fmt/format.h>

namespace gf {

namespace {

// Screens a player closes, and prompts answered "later". Anything whose name ends like this is a way out.
constexpr std::array kWaysOut{std::string_view(".continue"), std::string_view(".collect"), std::string_view(".later"),
                              std::string_view(".close")};
// Ways out a player never takes: closing an ad early forfeits it; the shop is left on purpose, below.
constexpr std::array kNotWaysOut{std::string_view("AdOverlay.close"), std::string_view("ShopController.close")};
// The doubler pays on every strike for as long as it runs, so a player who watches ads takes it as soon as
// nothing is in the way, before tending the board.
constexpr std::string_view kDoubler = "CurrencyDoublerUI.rewardedButton";
// The other offers paid for with a rewarded video, best first, taken when there is nothing else to do.
constexpr std::array kRewardedOffers{
    std::string_view("IdlePopupUI.double"), std::string_view("LevelUpUI.rewardedButton"),
    std::string_view("FrenzyButtonUI.button"), std::string_view("ShopController.massDiscountButton")};

// A shape must be crossed this much more often somewhere else before it is worth carrying there.
constexpr double kWorthMoving = 1.5;
// Seconds of play between two shapes carried, so the player watches where the balls go before moving again.
constexpr double kSecondsBetweenCarries = 5;
// How far a finger pulls the shop's list to see the entries above.
constexpr float kShopSwipePixels = 400;
// Pulls of the shop's list toward better shapes in one visit: enough to reach the end of the list.
constexpr int kShopPullsPerVisit = 4;

PlayerAction Tap(std::string_view name, std::string why) {
  return {PlayerAction::Kind::Tap, std::string(name), {}, {}, false, std::move(why)};
}

PlayerAction Drag(Vec2 from, Vec2 to, std::string why) {
  return {PlayerAction::Kind::Drag, {}, from, to, false, std::move(why)};
}

PlayerAction Swipe(Vec2 from, Vec2 to, std::string why) {
  return {PlayerAction::Kind::Drag, {}, from, to, true, std::move(why)};
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

const SeenCell* CellAt(const TableView& view, Vec2 cell) {
  for (const SeenCell& seen : view.openCells)
    if (seen.cell == cell) return &seen;
  return nullptr;
}

double HeatAt(const TableView& view, Vec2 cell) {
  const SeenCell* seen = CellAt(view, cell);
  return seen ? seen->heat : 0;
}

// A screen or a prompt in the way: close it, or answer later. A player who watches ads takes the better reward:
// the time away paid twice, the level-up's kickstart.
std::optional<PlayerAction> LeaveScreens(const TableView& view, const PlayerHabits& habits) {
  if (habits.watchesAds)
    for (std::string_view offer :
         {std::string_view("IdlePopupUI.double"), std::string_view("LevelUpUI.rewardedButton")})
      if (view.CanPress(offer)) return Tap(offer, "takes the doubled reward");
  if (view.CanPress("IdlePopupUI.collect")) return Tap("IdlePopupUI.collect", "collects the time away");
  for (const std::string& name : view.pressable) {
    if (std::find(kNotWaysOut.begin(), kNotWaysOut.end(), name) != kNotWaysOut.end()) continue;
    for (std::string_view ending : kWaysOut)
      if (EndsWith(name, ending)) return Tap(name, "closes the screen");
  }
  return std::nullopt;
}

void RememberShop(const TableView& view, PlayerMemory& memory) {
  memory.shopSeenAtWave = view.wave;
  // What scrolled out of sight keeps the price last seen.
  for (const SeenShopEntry& entry : view.shopEntries) {
    const auto known = std::find_if(memory.shopPrices.begin(), memory.shopPrices.end(),
                                    [&entry](const SeenShopEntry& seen) { return seen.rank == entry.rank; });
    if (known == memory.shopPrices.end())
      memory.shopPrices.push_back(entry);
    else
      *known = entry;
  }
}

// Whether the shop, as last seen, sells a shape of this rank or above at a price the balance now pays.
bool ShopSellsBetterThan(const TableView& view, const PlayerMemory& memory, int rank) {
  return std::any_of(memory.shopPrices.begin(), memory.shopPrices.end(),
                     [&](const SeenShopEntry& entry) { return entry.rank >= rank && !(view.balance < entry.price); });
}

// A remembered entry that the balance now pays for but that is out of sight: the rank to look for, if any.
std::optional<int> RememberedOutOfSight(const TableView& view, const PlayerMemory& memory) {
  std::optional<int> wanted;
  for (const SeenShopEntry& entry : memory.shopPrices) {
    const bool inSight = std::any_of(view.shopEntries.begin(), view.shopEntries.end(),
                                     [&entry](const SeenShopEntry& seen) { return seen.rank == entry.rank; });
    if (!inSight && !(view.balance < entry.price) && (!wanted || entry.rank > *wanted)) wanted = entry.rank;
  }
  return wanted;
}

// In the shop: the best shape the balance pays for while the board has room, then out again.
PlayerAction ShopInside(const TableView& view, const PlayerHabits& habits, PlayerMemory& memory) {
  RememberShop(view, memory);
  if (view.BoardHasRoom()) {
    if (habits.watchesAds) {
      for (const SeenShopEntry& entry : view.shopEntries) {
        const std::string offer = fmt::format("ShopItem.{}.rewardedButton", entry.rank);
        if (view.CanPress(offer)) return Tap(offer, "takes a free shape for a video");
      }
    }
    const SeenShopEntry* best = nullptr;
    for (const SeenShopEntry& entry : view.shopEntries)
      if (entry.affordable && (!best || entry.rank > best->rank)) best = &entry;
    if (best) return Tap(fmt::format("ShopItem.{}.button", best->rank), "buys the best shape it can pay for");
    const auto byRank = [](const SeenShopEntry& a, const SeenShopEntry& b) { return a.rank < b.rank; };
    const auto lowest = std::min_element(view.shopEntries.begin(), view.shopEntries.end(), byRank);
    const auto highest = std::max_element(view.shopEntries.begin(), view.shopEntries.end(), byRank);
    // A shape remembered as affordable further down the list: push the list up to see it again, a few pulls a
    // visit, so a price that has since risen is seen and forgotten rather than sending the player back for it.
    const std::optional<int> remembered = RememberedOutOfSight(view, memory);
    if (remembered && highest != view.shopEntries.end() && *remembered > highest->rank &&
        memory.shopPullsDown < kShopPullsPerVisit) {
      ++memory.shopPullsDown;
      return Swipe(highest->screen, highest->screen - Vec2{0, kShopSwipePixels}, "looks for a better shape");
    }
    // Cheaper shapes sit higher up the list: pull it down to see them.
    if (lowest != view.shopEntries.end() && lowest->rank > 0 && !memory.scrolledUp) {
      memory.scrolledUp = true;
      return Swipe(lowest->screen, lowest->screen + Vec2{0, kShopSwipePixels}, "looks for cheaper shapes");
    }
  }
  memory.scrolledUp = false;
  memory.shopPullsDown = 0;
  // Whatever is still remembered as affordable but went unseen this visit cannot be found: it is not on sale.
  std::erase_if(memory.shopPrices, [&view](const SeenShopEntry& entry) {
    return !(view.balance < entry.price) &&
           std::none_of(view.shopEntries.begin(), view.shopEntries.end(),
                        [&entry](const SeenShopEntry& seen) { return seen.rank == entry.rank; });
  });
  return Tap("ShopController.close", "leaves the shop");
}

// The two equal shapes of the highest rank that can still grow; the one on the colder cell goes onto the other.
// The shapes that can be picked up (not in a merge bounce), highest rank first.
std::vector<SeenShape> MovableByRank(const TableView& view) {
  std::vector<SeenShape> shapes;
  std::copy_if(view.shapes.begin(), view.shapes.end(), std::back_inserter(shapes),
               [](const SeenShape& shape) { return !shape.merging; });
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const SeenShape& a, const SeenShape& b) { return a.rank > b.rank; });
  return shapes;
}

std::optional<PlayerAction> Merge(const TableView& view) {
  const std::vector<SeenShape> shapes = MovableByRank(view);
  for (size_t i = 0; i + 1 < shapes.size(); ++i) {
    const SeenShape& a = shapes[i];
    const SeenShape& b = shapes[i + 1];
    if (a.rank != b.rank || a.rank >= view.highestRank) continue;
    const bool aHotter = HeatAt(view, a.cell) >= HeatAt(view, b.cell);
    const SeenShape& moved = aHotter ? b : a;
    const SeenShape& kept = aHotter ? a : b;
    return Drag(moved.world, kept.world, fmt::format("merges two of rank {}", a.rank));
  }
  return std::nullopt;
}

// The best shape goes where the balls fall most, the next best to the next busiest cell, and so on; one move at
// a time, only when the other cell is clearly busier.
std::optional<PlayerAction> MoveBestToBusiestCells(const TableView& view, PlayerMemory& memory) {
  if (view.gameTime - memory.lastCarriedAt < kSecondsBetweenCarries) return std::nullopt;
  std::vector<SeenCell> cells = view.openCells;
  std::stable_sort(cells.begin(), cells.end(), [](const SeenCell& a, const SeenCell& b) { return a.heat > b.heat; });
  const std::vector<SeenShape> shapes = MovableByRank(view);
  for (size_t i = 0; i < shapes.size() && i < cells.size(); ++i) {
    const SeenShape& shape = shapes[i];
    const SeenCell& busy = cells[i];
    if (busy.cell == shape.cell || busy.heat <= HeatAt(view, shape.cell) * kWorthMoving + 1) continue;
    const auto occupant = std::find_if(view.shapes.begin(), view.shapes.end(),
                                       [&busy](const SeenShape& other) { return other.cell == busy.cell; });
    if (occupant != view.shapes.end() && (occupant->rank >= shape.rank || occupant->merging)) continue;
    memory.lastCarriedAt = view.gameTime;
    return Drag(shape.world, busy.world, fmt::format("carries rank {} where the balls fall", shape.rank));
  }
  return std::nullopt;
}

// A full board that cannot merge: the weakest shape makes way, when the shop has something better for it.
std::optional<PlayerAction> SellWeakest(const TableView& view, const PlayerMemory& memory) {
  const std::vector<SeenShape> shapes = MovableByRank(view);
  if (view.BoardHasRoom() || !view.sellZone || shapes.empty()) return std::nullopt;
  const SeenShape* weakest = &shapes.back();
  if (!ShopSellsBetterThan(view, memory, weakest->rank + 1)) return std::nullopt;
  return Drag(weakest->world, *view.sellZone, fmt::format("sells its weakest shape (rank {})", weakest->rank));
}

// Buys with the purchase button, or looks into the shop when it may have something to pay for.
std::optional<PlayerAction> Buy(const TableView& view, const PlayerMemory& memory) {
  if (!view.BoardHasRoom()) return std::nullopt;
  if (view.CanPress("ShapePurchaseUI.button")) return Tap("ShapePurchaseUI.button", "buys a shape");
  if (!view.CanPress("ShopButtonUI.button")) return std::nullopt;
  const bool newWave = memory.shopSeenAtWave != view.wave;
  if (newWave || ShopSellsBetterThan(view, memory, 0)) return Tap("ShopButtonUI.button", "opens the shop");
  return std::nullopt;
}

std::optional<PlayerAction> TakeOffers(const TableView& view) {
  for (std::string_view offer : kRewardedOffers)
    if (view.CanPress(offer)) return Tap(offer, "watches a video for a boost");
  return std::nullopt;
}

}  // namespace

std::optional<PlayerAction> ChooseAction(const TableView& view, const PlayerHabits& habits, PlayerMemory& memory) {
  if (view.adShowing) return std::nullopt;  // watches the ad to its end
  if (view.shopOpen) return ShopInside(view, habits, memory);
  if (auto action = LeaveScreens(view, habits)) return action;
  if (view.BoardHasRoom() && view.CanPress("FreeShapeUI.visualRoot"))
    return Tap("FreeShapeUI.visualRoot", "claims the free shape");
  if (habits.watchesAds && view.CanPress(kDoubler)) return Tap(kDoubler, "watches a video to double its earnings");
  if (auto action = Merge(view)) return action;
  if (auto action = Buy(view, memory)) return action;
  if (auto action = SellWeakest(view, memory)) return action;
  if (auto action = MoveBestToBusiestCells(view, memory)) return action;
  if (habits.watchesAds) return TakeOffers(view);
  return std::nullopt;
}

}  // namespace gf
