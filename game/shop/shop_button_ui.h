#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class Button;
class SceneObject;
class ShopController;

// The in-game button that opens the shop. It is shown once the shop has unlocked, carries a dot while a boost
// (discount or free shape) can be had, and cannot be pressed while the shop is open. Sits on an object of its
// own, above the button, so it keeps ticking while the button is hidden.
class ShopButtonUI : public Component {
 public:
  Ref<Button> button;
  Ref<SceneObject> notification;
  Ref<ShopController> shopController;

  // The button's press: when the shop is unlocked, opens it and hides the dot.
  void Open();

 protected:
  void Update() override;
};

}  // namespace gf
