#pragma once

#include "render/paint/pixel_canvas.h"

namespace gf {

// Interface pieces, painted white and light grey so an Image's colour tints them (a green pill, a gold price
// tag). Each is painted at its shown size: the box is halfWidth × 2 wide and 1 high, centred, y up; margin is
// the room around it for a soft shadow.

// A rounded pill with a glossy top, a darker lip and a soft shadow below.
void PaintPill(PixelCanvas& canvas, float halfWidth);
// A panel: a rounded rectangle with a lighter top edge and a soft outer shadow.
void PaintPanel(PixelCanvas& canvas, float halfWidth);
// A round button.
void PaintRoundButton(PixelCanvas& canvas, float halfWidth);
// A progress bar's track or fill: a pill with an inner shade.
void PaintBar(PixelCanvas& canvas, float halfWidth);
// A soft radial glow.
void PaintGlow(PixelCanvas& canvas, float halfWidth);

// Icons, in their own colours (white where an Image tints them).
void PaintPlayIcon(PixelCanvas& canvas);
void PaintGemIcon(PixelCanvas& canvas);
void PaintCoinIcon(PixelCanvas& canvas);
void PaintCloseIcon(PixelCanvas& canvas);

}  // namespace gf
