#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace gf {

// How a control looks right now; the window picks the tint from it.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The common part of the controls the player presses: the interactable switch and the pointer state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;

  // Interactable, active and enabled, and no canvas group above forbids it.
  bool IsInteractable() const;
  SelectionState State() const;
  bool IsPointerDown() const { return pointerDown_; }
  bool IsPointerInside() const { return pointerInside_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace gf
