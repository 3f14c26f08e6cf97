#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the application shell's components, which take their services from services:
//  "SplashScreen"        sceneToWaitFor, fadeTime, AndroidObject, IOSObjectIPad, IOSObjectIPhone (objects)
//  "LoadSceneOnStart"    SceneToLoad (required, a scene of the application)
//  "GotoScene"           button and scene: a click on the button loads the scene
//  "AndroidBackButton"   Priority; closes: an object the back key deactivates
//  "AudioStart"          no fields
//  "IPhoneXFix"          aspectRatioTrigger, transformsToMove (UI elements), positionOffset, targetCamera,
//                        orthographicSize
//  "DebugDeleteSaveGame" button: a click deletes the save
//  "DebugFunctions"      adMediationButton: a click opens the ad-mediation test screen
// In a build that is not a development build the two debug components' objects are built inactive.
void RegisterShellComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
