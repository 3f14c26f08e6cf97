#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the balls' and the field's components:
//   "Ball"               ballAnimator, trailRenderer, startHealth, startScale
//   "BallAnimator"       faceSprites (a list of { eyes = "...", mouth = "..." }), spriteRenderer (a Face)
//   "KillTrigger"        destroyAfterSeconds
//   "Agitator"           thisBody, velocityThreshold, boostStrength
//   "ScreenEdgeCollider" leftEdgeCollider, rightEdgeCollider, bottomEdgeTrigger, maxWidth, gameController
//   "EarningsText"       earningsText (a TextLabel), timeToDestroy
// The services must outlive every scene built with these loaders.
void RegisterBallComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
