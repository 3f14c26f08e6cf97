/*
 * Keeps two independent pointer flags, down and inside, and works out the visual state from them
 * and the interactable checks whenever asked.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace gf {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

// The order sets the priority: Disabled hides any pointer state. A press dragged off the control
// shows Normal, and Pressed again if the pointer returns before release.
SelectionState Selectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/) { pointerDown_ = true; }
void Selectable::OnPointerUp(const PointerEventData& /*eventData*/) { pointerDown_ = false; }
void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData& /*eventData*/) { pointerInside_ = false; }

void Selectable::OnDisable() {
  // A hidden control must not come back looking pressed.
  pointerDown_ = false;
  pointerInside_ = false;
}

}  // namespace gf
