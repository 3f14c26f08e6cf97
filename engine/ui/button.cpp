/*
 * Passes a pointer click on to onClick if the button is interactable at that moment.
 */
#include "engine/ui/button.h"

namespace gf {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace gf
