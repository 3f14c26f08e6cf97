#pragma once

#include "game/scene/component_loaders.h"

namespace gf {

// Registers the loaders of the advertising components: "MediatedAdController" (showAds, automaticPreloading and
// uses as lists of "Video", "Incentivized", "OfferWall", editorAd; the account's identifiers are the game
// settings' [Ads] group), "AdLoaderUI" (screen, loadingText, randomShapeImage, randomShapeDelay, randomSprites)
// and "EditorAd".
void RegisterAdComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
