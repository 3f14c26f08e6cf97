#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

class TweenManager;

// Registers the loader of "TweenAnimation", the tweens a designer declares on an object. Its fields:
//   id; tween ("move", "localMove", "rotate", "localRotate", "scale", "color", "fade", "shakePosition",
//   "shakeScale", "punchPosition", "punchScale"); duration, delay; ease ("OutBack", ...), overshoot, period;
//   loops (-1: endless), loopType ("restart", "yoyo"); autoPlay, autoKill; timeStream ("scaled", "real");
//   to and from, as the tween asks: [x, y(, z)] for moves, scales and punches (a scale of [x, y] keeps depth 1),
//   a number for rotations (degrees) and fades (alpha), "#rrggbb(aa)" for colours; relative;
//   rotateMode ("shortest", "exact"); strength, vibrato, randomness, fadeOut, elasticity for shakes and punches;
//   target: what a colour or a fade animates instead of the object's SpriteRenderer, on the tween's object or
//   the nearest one above it that has it (declared before the tween): "Image.color", "TextLabel.color",
//   "SpriteRenderer.color" (colour tweens, and fades of that colour's alpha), "CanvasGroup.alpha",
//   "Face.eyeOpenness", "Face.scale" (fades).
// Tweens are made on tweens, which must outlive every scene built with this loader; a scene naming a tween
// without a tween manager is refused.
void RegisterTweenComponentLoaders(ComponentLoaders& loaders, TweenManager* tweens);

}  // namespace gf
