/*
 * Computes where elements stand by chaining local transforms onto the root canvas's maps.
 * ChildPlacement is the single step from parent to child; PlacementOf repeats it down the ancestor
 * chain of one object, starting from RootCanvasPlacement.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gf {

float UiPlacement::ScreenRotation() const { return std::atan2(toScreen.axisX.y, toScreen.axisX.x) / kDegToRad; }

UiPlacement RootCanvasPlacement(const Canvas& canvas, Vec2 screenPixels) {
  const float scale = canvas.scaler.ScaleFactor(screenPixels);
  // A 1920 x 1080 screen at factor 2 gives a canvas of 960 x 540 units.
  const Vec2 size = screenPixels / scale;
  return {Affine2{}, Canvas::CanvasToScreen(scale, screenPixels), {0, 0, size.x, size.y}, scale};
}

UiPlacement ChildPlacement(const UiPlacement& parent, const SceneObject& child) {
  const Vec3 offset = child.LocalPosition();
  const Vec3 scale = child.LocalScale();
  Vec2 origin = offset.XY();
  Rect rect;
  if (const auto* layout = child.GetComponent<RectTransform>()) {
    const RectLayout laid = layout->Compute(parent.rect);
    // The pivot becomes the local origin, so rotation and scale act about it.
    origin += laid.pivotPosition;
    rect = laid.rect;
  } else {
    const Image* image = child.GetComponent<Image>();
    const Vec2 size = image ? image->size : Vec2{1, 1};
    rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  }
  const Affine2 local = Affine2::TranslateRotateScale(origin, child.LocalRotation(), scale.XY());
  return {local.Then(parent.toCanvas), local.Then(parent.toScreen), rect, parent.scaleFactor};
}

Canvas* FindRootCanvas(const SceneObject& object) {
  Canvas* root = nullptr;
  // The walk goes on past a match, so an enabled canvas higher up replaces a lower one.
  for (const SceneObject* at = &object; at; at = at->Parent())
    if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled()) root = canvas;
  return root;
}

std::optional<UiPlacement> PlacementOf(const SceneObject& object) {
  const Canvas* root = FindRootCanvas(object);
  if (!root) return std::nullopt;
  std::vector<const SceneObject*> chain;
  // The root is left out because its placement comes from the screen, not its transform. The chain
  // is gathered child first, hence the reversed loop below.
  for (const SceneObject* at = &object; at != &root->Object(); at = at->Parent()) chain.push_back(at);
  UiPlacement placement = RootCanvasPlacement(*root, object.GetScene().ScreenSize());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = ChildPlacement(placement, **it);
  return placement;
}

}  // namespace gf
