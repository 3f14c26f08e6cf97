#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the tutorial's components:
//   "TutorialController"  gameController, TutorialFrames (object names, in playing order), cursor (an object
//                         active while the tutorial runs: the cursor hand)
//   "BuyShapeTutorial"    animatedHand (a TutorialHandPress)
//   "MergeShapeTutorial"  animatedHand (a TutorialHandMoving)
//   "MoveShapeTutorial"   animatedHand (a TutorialHandMoving)
//   "TutorialHandPress"   hand (the picture), pressDelay
//   "TutorialHandMoving"  hand, circle, progressCurve (an ease name), speedAnimation
//   "HandPoses"           source (a TutorialHand), upPose, pressedPose, holdsPress, pressSeconds, fadeSeconds; it
//                         draws through the SpriteRenderer or Image of its own object
//   "TutorialTest"        testHand
//   "CursorHandScript"    animator (the object whose SpriteRenderer takes the pose), upPose, pressedPose; it
//                         follows services.input
// The frames take the game controller from the tutorial controller, which the game controller initialises.
void RegisterTutorialComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
