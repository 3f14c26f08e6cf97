#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handlers.h"

namespace gf {

class RectTransform;

// A vertical list seen through a viewport: the content element (taller than the viewport) slides up and
// down under it. The position is normalised: 1 shows the top of the content, 0 its bottom. Dragging the
// list scrolls it, held inside the content; a drag that starts on a button inside the list scrolls too and
// cancels that button's click. Give the viewport a RectMask so the list is clipped to it.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle

  // 1 for a content that fits in the viewport (nothing to scroll), and when there is no content.
  float VerticalNormalizedPosition() const;
  // Clamped to 0..1; moves the content's anchored position. A content that fits is aligned to the top.
  void SetVerticalNormalizedPosition(float position);
  // The viewport's height in the content's anchored units (canvas units for an unscaled list); none while the
  // list or the viewport is not laid out.
  std::optional<float> ViewportHeightInContentUnits() const;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  // The content's and the viewport's vertical extents in the viewport's local space, and the factor that
  // turns a viewport-local distance into the content's anchored units.
  struct Extents {
    float contentMin = 0;
    float contentHeight = 0;
    float viewMin = 0;
    float viewHeight = 0;
    float viewToAnchored = 1;
  };
  std::optional<Extents> Measure() const;
  std::optional<float> ContentParentY(Vec2 screenPosition) const;

  float dragStartPointerY_ = 0;
  float dragStartAnchoredY_ = 0;
  bool dragging_ = false;
};

}  // namespace gf
