/*
 * Every change of value or range goes through Apply(), which clamps, stores, moves the fill and
 * then notifies. Pointer input becomes a fraction of the slider's width and takes the same route
 * through SetValue().
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace gf {

float Slider::NormalizedValue() const {
  if (maxValue_ <= minValue_) return 0;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

float Slider::Clamped(float value) const {
  // A reversed range (max below min) reads as the minimum.
  float clamped = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

void Slider::Apply(float value, bool notify) {
  const float next = Clamped(value);
  const bool changed = next != value_;
  value_ = next;
  // Updated even when the value is unchanged, because a new range moves the fraction: 5 in 0 to 10
  // fills 0.5, but 0.25 once the maximum is 20.
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = NormalizedValue();
  }
  // Comes last, so listeners find the new value and fill in place.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  Apply(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  Apply(value_, true);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  // Keeps the pressed flag that the base class tracks, which this override would otherwise lose.
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) { SetFromPointer(eventData.position); }

void Slider::SetFromPointer(Vec2 screenPosition) {
  if (!IsInteractable()) return;
  const std::optional<UiPlacement> placement = PlacementOf(Object());
  if (!placement || placement->rect.width <= 0) return;
  const std::optional<Vec2> local = placement->ScreenToLocal(screenPosition);
  if (!local) return;
  // With rect.x -50 and width 200, a local x of 0 gives 0.25. Dragging past either edge holds the
  // end value.
  const float fraction = std::clamp((local->x - placement->rect.x) / placement->rect.width, 0.f, 1.f);
  SetValue(Lerp(minValue_, maxValue_, fraction));
}

}  // namespace gf
