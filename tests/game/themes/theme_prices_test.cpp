/*
 * Checks gem prices, purchase candidates and lock state against a fixed list of seven themes, four
 * sold for gems and three unlocked through social media. Each check passes a fresh list and an
 * ownership predicate built from a set of names, so no state carries over from one table row to
 * the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/themes/theme_prices.h"

namespace gf {
namespace {

using SocialMedia = ThemeController::SocialMedia;

// Positions matter, because purchase candidates are reported as indices into this list: gem themes
// sit at 0, 1, 3 and 5, social ones at 2, 4 and 6.
std::vector<ThemeController::ShopTheme> Themes() {
  const auto theme = [](std::string name, SocialMedia media) {
    ThemeController::ShopTheme record;
    record.Name = std::move(name);
    record.UnlockSocialMedia = media;
    return record;
  };
  return {theme("Default", SocialMedia::Null),     theme("Neon", SocialMedia::Null),
          theme("Ocean", SocialMedia::Facebook),   theme("Candy", SocialMedia::Null),
          theme("Sunset", SocialMedia::Instagram), theme("Forest", SocialMedia::Null),
          theme("Galaxy", SocialMedia::Twitter)};
}

// The lambda owns the set, so it can outlive the argument. The name is copied to a string because
// this set type has no lookup by string_view.
IsThemeUnlocked Unlocked(std::set<std::string> names) {
  return [names = std::move(names)](std::string_view name) { return names.count(std::string(name)) > 0; };
}

TEST(ThemePrices, EachGemThemeOwnedPastDefaultAddsTenAndSocialThemesNeverCount) {
  struct Case {
    std::set<std::string> unlocked;
    int price;
    std::vector<size_t> candidates;
  };
  // Three owned gem themes give 100 + 10 × (3 - 1) = 120; with none owned the same sum gives 90.
  const Case cases[] = {
      {{"Default"}, 100, {1, 3, 5}},
      {{"Default", "Neon"}, 110, {3, 5}},
      {{"Default", "Neon", "Candy"}, 120, {5}},
      {{"Default", "Neon", "Candy", "Forest"}, 130, {}},
      {{"Default", "Ocean", "Sunset", "Galaxy"}, 100, {1, 3, 5}},  // social unlocks leave the price alone
      {{}, 90, {0, 1, 3, 5}},                                      // "Default" is unlocked at every start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.unlocked));
    EXPECT_EQ(ThemePrice(100, Themes(), Unlocked(c.unlocked)), c.price);
    EXPECT_EQ(PurchaseCandidates(Themes(), Unlocked(c.unlocked)), c.candidates);
  }
}

TEST(ThemePrices, SomethingIsLockedWhileAnyThemeOfAnyKindIs) {
  EXPECT_TRUE(AnyThemeLocked(Themes(), Unlocked({"Default", "Neon", "Candy", "Forest"}))) << "only social themes left";
  EXPECT_FALSE(AnyThemeLocked(Themes(), Unlocked({"Default", "Neon", "Candy", "Forest", "Ocean", "Sunset", "Galaxy"})));
  EXPECT_TRUE(IsGemSold(Themes()[0]));
  EXPECT_FALSE(IsGemSold(Themes()[2]));
}

}  // namespace
}  // namespace gf
