#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "render/paint/pixel_canvas.h"

namespace gf {

// The themes' looks of the ball and of the turret, in the colour given, each in its sprite box (height 1,
// centred, y up); the barrels point down (-y), the muzzle at the bottom. False for a style that does not exist.
//   ball:    "stripes", "swirl", "dots", "ring", "star", "checker"
//   base:    "stripes", "dots", "petals", "ring", "star", "hex"
//   barrel:  "twin", "cone", "stubby", "long", "flared", "triple"
bool PaintThemedBall(PixelCanvas& canvas, std::string_view style, Color colour);
bool PaintThemedTurretBase(PixelCanvas& canvas, std::string_view style, Color colour);
bool PaintThemedTurretBarrel(PixelCanvas& canvas, std::string_view style, Color colour);

// White glyphs for buttons in a network's colour, and the settings gear.
void PaintFacebookIcon(PixelCanvas& canvas);
void PaintInstagramIcon(PixelCanvas& canvas);
void PaintTwitterIcon(PixelCanvas& canvas);
void PaintGearIcon(PixelCanvas& canvas);

}  // namespace gf
