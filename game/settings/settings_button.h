#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class Button;
class SettingsController;

// The in-game button that opens the settings panel.
class SettingsButton : public Component {
 public:
  Ref<Button> button;
  Ref<SettingsController> settings;

  // The button's press.
  void Open();
};

}  // namespace gf
