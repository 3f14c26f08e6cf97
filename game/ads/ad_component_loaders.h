#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

// Registers the loaders of the advertising components: "MediatedAdController" (showAds, automaticPreloading and
// uses as lists of "Video", "Incentivized", "OfferWall", editorAd; the account's identifiers are the game
// settings' [Ads] group), "AdLoaderUI" (screen, loadingText, randomShapeImage, randomShapeDelay, randomSprites)
// and "EditorAd". The controller and the screen take a "gameController" field (the object carrying the
// GameController): they then fill its adController and AdLoaderUI references and their steps of the restart
// sequence.
void RegisterAdComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
