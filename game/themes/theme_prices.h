#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "game/themes/theme_controller.h"

namespace gf {

// The theme shop's rules, as plain functions of the theme list and of which themes are unlocked.

using IsThemeUnlocked = std::function<bool(std::string_view theme)>;

// A theme sold for gems: one not tied to a social network ("Default" included).
bool IsGemSold(const ThemeController::ShopTheme& theme);

// The gems the next purchase costs: the base price, and 10 more for every gem-sold theme unlocked past the first.
// With "Default" among the gem-sold themes the first purchase costs the base price.
int ThemePrice(int baseCost, const std::vector<ThemeController::ShopTheme>& themes, const IsThemeUnlocked& unlocked);

// Indices, in list order, of the gem-sold themes still locked: the candidates of a random purchase.
std::vector<size_t> PurchaseCandidates(const std::vector<ThemeController::ShopTheme>& themes,
                                       const IsThemeUnlocked& unlocked);

// Some theme of the list, of any kind, is still locked.
bool AnyThemeLocked(const std::vector<ThemeController::ShopTheme>& themes, const IsThemeUnlocked& unlocked);

}  // namespace gf
