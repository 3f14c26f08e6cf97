#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "render/paint/pixel_canvas.h"

namespace gf {

// Eyes and mouths, each in its own box of height 1 (y up, centred on the origin).
inline constexpr float kEyeAspect = 0.8f;
inline constexpr float kMouthAspect = 1.6f;

// A white eye with a dark pupil looking toward look (each axis in [-1, 1]) and a glint.
void PaintOpenEye(PixelCanvas& canvas, Vec2 look);
// Eye drawings without a pupil: "closed" (a lid line), "happy" (an arc), "squint" (a chevron pointing right).
void PaintEyeLine(PixelCanvas& canvas, std::string_view style);
// Mouths: "smile", "o", "grin", "tongue", "wavy". Returns false for another name.
bool PaintMouth(PixelCanvas& canvas, std::string_view expression);

}  // namespace gf
