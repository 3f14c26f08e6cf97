#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace gf {

// Where an element's pivot lands in its parent's local space, and the element's own rectangle in its local
// space (the pivot at the origin).
struct RectLayout {
  Vec2 pivotPosition;
  Rect rect;
};

// The layout rectangle of a UI element, in canvas units (the canvas's reference resolution, y up).
// Anchors are fractions of the parent's rectangle: equal anchors pin the element to one point of the parent
// and sizeDelta is its size; apart, the element stretches between them and sizeDelta is added to the
// stretched size. anchoredPosition is the pivot's offset from the anchor point (the anchors' span weighted by
// the pivot). The object's own local position, rotation and scale are applied on top, about the pivot, so
// tweens can move and pop an element without disturbing its layout.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Lays the element out inside a parent rectangle given in the parent's local space.
  RectLayout Compute(const Rect& parentRect) const;

  // The element's corners relative to its anchors, as a designer states margins of a stretched element;
  // setting them rewrites anchoredPosition and sizeDelta for the current pivot.
  Vec2 OffsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
  Vec2 OffsetMax() const { return anchoredPosition + Scale(sizeDelta, Vec2{1, 1} - pivot); }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
};

}  // namespace gf
