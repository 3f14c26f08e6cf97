#pragma once

#include "engine/core/math.h"
#include "render/paint/pixel_canvas.h"

namespace gf {

// Painters of the game's pieces, each in its sprite box (height 1, centred, y up).

void PaintShape(PixelCanvas& canvas, int rank);
// A locked rank in the shop: the outline in dark, with a faint edge.
void PaintShapeSilhouette(PixelCanvas& canvas, int rank);
// A ball in the theme's colour.
void PaintBall(PixelCanvas& canvas, Color colour);
// The turret's pieces in the theme's colour. The barrel points down (-y), its muzzle at the bottom.
void PaintTurretBase(PixelCanvas& canvas, Color colour);
void PaintTurretUnderbarrel(PixelCanvas& canvas, Color colour);
void PaintTurretBarrel(PixelCanvas& canvas, Color colour);
// An open cell: a faint rounded square with a thin inner highlight.
void PaintCell(PixelCanvas& canvas);
// The cell's outline lit up, white to be tinted: the upgrade roulette's highlight.
void PaintCellGlow(PixelCanvas& canvas);
// The golden shape, damage 0 (whole), 1 (cracked) or 2 (badly cracked, a corner chipped off).
void PaintGolden(PixelCanvas& canvas, int damage);
// The light band sweeping across the golden shape, phase in [0, 1] from left to right; only the band.
void PaintGoldenShine(PixelCanvas& canvas, float phase);
// A soft dark ellipse under a lifted shape.
void PaintShadow(PixelCanvas& canvas);
// A soft round dot for particles.
void PaintParticle(PixelCanvas& canvas);

}  // namespace gf
