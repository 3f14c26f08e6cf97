/*
 * Turns anchors, pivot and size into a placed rectangle, and margins back into those fields.
 */
#include "engine/ui/rect_transform.h"

namespace gf {

RectLayout RectTransform::Compute(const Rect& parentRect) const {
  const Vec2 anchorFrom = parentRect.Min() + Scale(parentRect.Size(), anchorMin);
  const Vec2 anchorTo = parentRect.Min() + Scale(parentRect.Size(), anchorMax);
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta.x of -20 give a width of 180.
  const Vec2 size = (anchorTo - anchorFrom) + sizeDelta;
  const Vec2 pivotPosition = anchorFrom + Scale(anchorTo - anchorFrom, pivot) + anchoredPosition;
  const Vec2 min = Vec2{} - Scale(size, pivot);
  return {pivotPosition, {min.x, min.y, size.x, size.y}};
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Uses the sizeDelta just written, so the order matters.
  anchoredPosition = offsetMin + Scale(sizeDelta, pivot);
}

}  // namespace gf
