#pragma once

#include <optional>
#include <vector>

#include "engine/ui/ui_layout.h"

namespace gf {

class Scene;
class SceneObject;

// One active UI element in draw order, with everything its drawing and its hit testing need.
struct UiDrawItem {
  SceneObject* object = nullptr;
  UiPlacement placement;
  float alpha = 1;             // the product of its canvas groups' alphas; the window multiplies colours by it
  bool interactable = true;    // its canvas groups allow interaction
  bool blocksRaycasts = true;  // its canvas groups let the pointer hit it
  std::optional<Rect> clip;    // screen pixels; the intersection of the masks above it
  int sortingOrder = 0;        // of the canvas it draws in
};

// Every active element of every enabled canvas of the scene, back to front: canvases by sortingOrder (ties in
// scene order), and within one canvas parents before children and children in order. Valid until the scene
// changes; pointers are to live objects.
void BuildUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out);
// The same from the active objects that carry a canvas and have none above them, in scene order, for a caller
// that has walked the scene already (the window, drawing the world) and found them.
void BuildUiDrawList(const std::vector<SceneObject*>& canvasObjects, Vec2 screenSize, std::vector<UiDrawItem>& out);

// The topmost element under a screen point whose Image or TextLabel is a raycast target, skipping elements
// whose groups let raycasts through, clipped away, inactive or being destroyed. Null when none.
SceneObject* RaycastUi(const std::vector<UiDrawItem>& drawList, Vec2 screenPoint);

}  // namespace gf
