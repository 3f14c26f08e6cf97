#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the settings and rating components:
//   "RateUsController"    uiRateUS (a UIRateUs's object), storePageAddress, applicationId; it registers itself
//                         with the game controller when it wakes (so its object must come after the controller's)
//   "UIRateUs"            popup (the panel shown and hidden), yes, later, no (buttons: the three answers)
//   "SettingsController"  gameController, holder, gdprButton, soundToggle, musicToggle, soundSwitchAnimation,
//                         musicSwitchAnimation, switchOnColor, switchOffColor,
//                         notationText, closeAnimation (the object with the "Settings_Out"
//                         tween), and the controls close, rateUs, facebook, instagram, twitter, notation;
//                         applicationId, socialLinks = { facebookAppLink, facebookAndroidAppLink,
//                         facebookWebLink, instagramAppLink, instagramWebLink, twitterAppLink, twitterWebLink }
//   "SettingsButton"      button, settings
// The panel takes the sound manager, the preference store and the links from the front end's services.
void RegisterSettingsComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
