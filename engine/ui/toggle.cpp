/*
 * Flips on a click while interactable; setting the current state again raises nothing.
 */
#include "engine/ui/toggle.h"

namespace gf {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace gf
