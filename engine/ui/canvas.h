#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace gf {

// How a layout authored for a reference resolution is scaled onto an actual screen. The scale blends, in
// logarithmic space, the width ratio (match 0) and the height ratio (match 1), so a portrait layout keeps
// its proportions on screens of other shapes.
struct CanvasScaler {
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit; 1 when the screen has no area.
  float ScaleFactor(Vec2 screenPixels) const;
  // The canvas's size in canvas units on this screen (the screen divided by the scale factor).
  Vec2 CanvasSize(Vec2 screenPixels) const;
};

// The root of a UI tree: covers the whole screen, lays its children out in canvas units, and draws above
// the world. Canvases draw in ascending sortingOrder (ties in scene order), so overlays take a higher one.
// A canvas nested in another is an ordinary element of its parent unless overrideSorting gives its subtree
// its own sortingOrder.
class Canvas : public Component {
 public:
  CanvasScaler scaler;
  int sortingOrder = 0;
  bool overrideSorting = false;

  // The map from canvas units (origin bottom-left, y up) to screen pixels (origin top-left, y down).
  static Affine2 CanvasToScreen(float scaleFactor, Vec2 screenPixels);
};

}  // namespace gf
