#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the shop's components. Fields naming a button wire its press to the component.
//   "ShopController"   gameController, itemTemplate (template), contentRoot (a RectTransform's object),
//                      shopScroller, massDiscountButton (press: a discount video), massDiscountInactive,
//                      massDiscountActive, massDiscountTimer (a TextLabel's object), notificationUI, closeAnimation
//                      (the "Shop_Out" TweenAnimation's object), close (a button: closes), entrySpacing
//   "ShopItem"         image, button (press: buys), rewardedButton (press: a free-shape video), buttonText,
//                      unlockedState, lockedState, lockedSpriteColor, lockedRankText, massDiscountIcon
//   "ShopScroller"     scrollRect (a ScrollView's object), scrollTime, scrollCurve ([[time, value], ...] keys, or
//                      an ease name such as "InOutQuad" for that ease from 0 to 1)
//   "ShopButtonUI"     button (press: opens the shop), notification, shopController
//   "ShapePurchaseUI"  gameController, button (press: buys a rank-0 shape), textField, tutorialHand, notificationUI
//   "FreeShapeUI"      gameController, visualRoot (a button: claims)
//   "GemCounter"       gameController
//   "GemCounterUI"     gameController, gemCounter (a TextLabel's object), gemParticles, inAnimation, outAnimation
//   "NotificationUI"   gameController
//   "LevelUpUI"        gameController, root (the screen), levelText, headerText, rewardText, gemsRewardText
//   (TextLabels'
//                      objects), shapeParent, randomShapeParent, kickstartParent, randomShapeImage, rewardedButton
//                      (press: the kickstart video), continue (a button: closes), rewardedParticles, levelParent,
//                      levelMiddlePosition, levelHighPosition, openDelay, changeLevelCounterDelay, unlockedShapeDelay,
//                      kickstartDelay, continueDelay, closeDelay, randomShapeDelay (seconds), currentLevelText,
//                      nextLevelText (localisation terms), randomSprites, randomSpriteColors (two or more each)
//   "UpgradeRoulette"  gameController, betweenDelay (a curve as scrollCurve: seconds by the normalised step),
//                      stepCount
// ShopController, GemCounter, LevelUpUI and UpgradeRoulette register with the game controller at their steps of the
// restart sequence. Tweens run on services.tweens; the services must outlive every scene built with these loaders.
void RegisterShopComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
