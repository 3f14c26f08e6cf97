/*
 * Derives the canvas scale and size from the screen size, and maps canvas units to pixels.
 */
#include "engine/ui/canvas.h"

#include <cmath>

namespace gf {

float CanvasScaler::ScaleFactor(Vec2 screenPixels) const {
  if (screenPixels.x <= 0 || screenPixels.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
  const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
  // At match 0.5, a screen twice the reference width and half its height averages 1 and -1 to 0,
  // so the scale is 1.
  return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 CanvasScaler::CanvasSize(Vec2 screenPixels) const { return screenPixels / ScaleFactor(screenPixels); }

Affine2 Canvas::CanvasToScreen(float scaleFactor, Vec2 screenPixels) {
  return {{scaleFactor, 0}, {0, -scaleFactor}, {0, screenPixels.y}};
}

}  // namespace gf
