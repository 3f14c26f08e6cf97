#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace gf {

class RectTransform;

// A horizontal bar with a value between a minimum and a maximum. The value is always kept inside the range;
// the fill element's right anchor follows the value's fraction of the range, so the window draws the bar by
// drawing the fill. While interactable, pressing or dragging along the slider sets the value.
class Slider : public Selectable, public IDragHandler {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;  // optional: stretched from the left edge to the value
  bool wholeNumbers = false;

  float Value() const { return value_; }
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // The value's position in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
  float NormalizedValue() const;

  // Clamps to the range (and rounds for wholeNumbers); raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // Changing the range clamps the value into it, which raises onValueChanged when it moves.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  float Clamped(float value) const;
  void Apply(float value, bool notify);
  void SetFromPointer(Vec2 screenPosition);

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
};

}  // namespace gf
