#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace gf {

// An on/off switch: a click flips it while it is interactable.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  // Sets the state silently, as a panel does when it shows the stored setting.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool isOn_ = true;
};

}  // namespace gf
