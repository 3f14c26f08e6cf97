#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the board's components:
//   "GridController"  gridWidth, gridHeight, cellSpacingUnits, cellTemplate and cells (a list of
//                     { position = [x, y], unlockWave = n }: each builds cellTemplate under the board as
//                     "Cell.<x>.<y>" and lays it out with AddCell), gameController
//   "GridCell"        gridPosition, unlockWave, unlockAnimation (a TweenAnimation's object)
//   "DraggableShape"  rank, EarningsText (template), targetCollider, shapeAnimator, earningsTextAttachment,
//                     earningsTextColor, sortingLayer, sortingOrder, overlapLayers, overlapTriggers
//   "GoldenShape"     EarningsText, targetCollider, shapeAnimator, earningsTextAttachment, earningsTextColor,
//                     startHealth, explosionParticles, hitParticles, impactParticles (ParticleEffects' objects),
//                     damagedSprite, veryDamagedSprite (drawings' names)
//   "GoldenShapeSpawner" gameController
//   "ShapeController" root, gameController
//   "ShapeAnimator"   sprite, idleDelay = [min, max]
//   "SwapMouth"       mouthSprites, face, animationDelay, cooldown = [min, max]
// Shape animators make their slides with services.tweens; the services must outlive every scene built with these
// loaders.
void RegisterBoardComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
