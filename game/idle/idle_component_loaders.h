#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the components that pay for time away and boost earnings.
//   "CurrencyDoublerUI"  gameController, rewardedButton (press: a doubler video), timerText (a TextLabel's object),
//                        currencyDoublerFX, timerParent, videoIcon, endDelay (seconds, 0 or more)
void RegisterIdleComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
