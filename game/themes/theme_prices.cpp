/*
 * Works out the theme shop's price and what is still locked, from the theme list and a test
 * supplied by the caller. Nothing is stored here, so a result holds only until the next unlock.
 */
#include "game/themes/theme_prices.h"

#include <algorithm>

namespace gf {

bool IsGemSold(const ThemeController::ShopTheme& theme) {
  return theme.UnlockSocialMedia == ThemeController::SocialMedia::Null;
}

int ThemePrice(int baseCost, const std::vector<ThemeController::ShopTheme>& themes, const IsThemeUnlocked& unlocked) {
  constexpr int kStep = 10;
  const auto owned = std::count_if(themes.begin(), themes.end(), [&](const ThemeController::ShopTheme& theme) {
    return IsGemSold(theme) && unlocked(theme.Name);
  });
  // With a base of 50, one owned theme gives 50 + 10 - 10 = 50 and three give 70. With none owned
  // the result is 40, one step under the base.
  return baseCost + kStep * static_cast<int>(owned) - kStep;
}

std::vector<size_t> PurchaseCandidates(const std::vector<ThemeController::ShopTheme>& themes,
                                       const IsThemeUnlocked& unlocked) {
  std::vector<size_t> candidates;
  for (size_t index = 0; index < themes.size(); ++index)
    if (IsGemSold(themes[index]) && !unlocked(themes[index].Name)) candidates.push_back(index);
  return candidates;
}

// Network-tied themes count too, so this can be true while PurchaseCandidates is empty. An empty
// list gives false.
bool AnyThemeLocked(const std::vector<ThemeController::ShopTheme>& themes, const IsThemeUnlocked& unlocked) {
  return std::any_of(themes.begin(), themes.end(),
                     [&](const ThemeController::ShopTheme& theme) { return !unlocked(theme.Name); });
}

}  // namespace gf
