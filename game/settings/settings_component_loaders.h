#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

// Registers the loaders of the settings and rating components:
//   "RateUsController"  uiRateUS (a UIRateUs's object), storePageAddress, applicationId; it registers itself with
//                       the game controller when it wakes (so its object must come after the controller's)
//   "UIRateUs"          popup (the panel shown and hidden), yes, later, no (buttons: the three answers)
void RegisterSettingsComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
