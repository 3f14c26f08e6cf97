#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

// Registers the loaders of the wave loop's components:
//   "BallWaveSpawner"      root, ballEmitter, defaultBallTemplate
//   "BallEmitter"          targetTransform, animator
//   "BallEmitterAnimator"  barrelShootAnimation, BarrelRenderer, UnderbarrelRenderer, BaseRenderer,
//                          frenzyParticles, ringParticles, animationTime, rotateEaseType, frenzyColor,
//                          baseSprite, barrelSprite, underBarrelSprite
//   "FrenzyButtonUI"       visualRoot (a child, not its own object), ballEmitter, timerText, lastSecondsTween, button
//   "AverageScoreCounter"  AverageTimePeriod
//   "ScorePerSecondUI"     slider, counterText, fillImage, background, barFilledFont, animationSpeed, easeType,
//                          scaleTo, scaleAnimationSpeed
//   "CurrentWaveUI"        currentWaveText, nextWaveText
//   "TotalScoreUI"         scoreText
//   "KickstartSound"       kickstartParticleL
//   "WallController"       WallViewTemplate, HorizontalSockets, VerticalSockets (lists of object names)
//   "WallSocket"           originPoint, opposite
//   "WallView"             lineRenderer, edgeCollider
//   "ParticleEffect"       the engine's particle effect (the turret's and the kickstart's): duration, looping,
//                          playOnAwake, rateOverTime, bursts = [{ time, count }], maxParticles, shapeRadius,
//                          directionDegrees, spreadDegrees, startLifetime, startSpeed, startSize, startSpin
//                          (each [min, max]), gravity, drag, startColor, endColor, endSizeMultiplier,
//                          simulateInWorldSpace, seed, sprite, sortingLayer, orderInLayer
// BallWaveSpawner, BallEmitter, AverageScoreCounter, ScorePerSecondUI and WallController take the game
// controller's reference and (the first four) their step of its restart sequence from `gameController`, the
// name of the controller's object; without it they are left unwired.
void RegisterWaveComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
