#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace gf {

// A pressable control: a click (press and release on it without a drag) raises onClick while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace gf
