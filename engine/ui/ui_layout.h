#pragma once

#include <optional>

#include "engine/ui/ui_geometry.h"

namespace gf {

class Canvas;
class SceneObject;

// Where a UI element stands: its rectangle in its own local space and the maps from that space to its
// canvas (canvas units, y up) and to the screen (pixels, y down).
struct UiPlacement {
  Affine2 toCanvas;
  Affine2 toScreen;
  Rect rect;
  float scaleFactor = 1;  // screen pixels per canvas unit

  Rect ScreenBounds() const { return toScreen.Bounds(rect); }
  Rect CanvasBounds() const { return toCanvas.Bounds(rect); }
  // The element's rotation on screen in degrees, clockwise as the screen sees it (0 for a plain layout).
  float ScreenRotation() const;
  // The element-local point under a screen point; none for an element scaled to nothing.
  std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const { return toScreen.Inverse(screenPoint); }
};

// The placement of a root canvas: the whole screen.
UiPlacement RootCanvasPlacement(const Canvas& canvas, Vec2 screenPixels);
// The placement of a child element from its parent's. A child with a RectTransform is laid out in the
// parent's rectangle; one without is placed by its transform alone and has the unit rectangle (or its
// Image's size) centred on its origin. The child's local position, rotation and scale apply on top.
UiPlacement ChildPlacement(const UiPlacement& parent, const SceneObject& child);

// The topmost enabled Canvas on the object or its ancestors; null when the object is not in a UI tree.
Canvas* FindRootCanvas(const SceneObject& object);
// The object's placement on its scene's current screen; none when it is not in a UI tree.
std::optional<UiPlacement> PlacementOf(const SceneObject& object);

}  // namespace gf
