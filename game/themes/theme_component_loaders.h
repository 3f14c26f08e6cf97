#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the themes' components:
//   "ThemeController"      gameController, shopThemes = [{ Name, BallTemplate, TurretTemplate, UnlockTemplate,
//                          UnlockSocialMedia ("NULL", "Facebook", "Instagram", "Twitter") }],
//                          ballThemes = [{ Name, BallTemplate }],
//                          turretThemes = [{ Name, BarrelSprite, UnderBarrelSprite, BaseSprite, Tint }]
//   "ThemeShopController"  gameController, shopItemTemplate, gemText, themeCostText, buyThemeButton, gemParticles,
//                          extraGemsButton, shopItemTarget, themeUnlockUI, shopScroller, closeAnimation (the object
//                          with the "ThemeShop_Out" tween), close, entrySpacing
//   "ThemeShopItem"        lockedColor, itemLockedColor, unlockedColor, selectedColor, facebookIcon, twitterIcon,
//                          instagramIcon, ballTarget, turretTarget, background, lockedCheckbox, unlockedCheckbox,
//                          socialButton, socialIcon, selectedIcon, unlockButton
//   "ThemeShopButton"      button, notification, themeShopController
//   "ThemeUnlockUI"        spawnParent, themeShop, skipDelay
// Every theme that can become current ("Default" and each shop theme) needs a ball and a turret look.
void RegisterThemeComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
