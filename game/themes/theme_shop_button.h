#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class Button;
class SceneObject;
class ThemeShopController;

// The in-game button that opens the theme shop. Its dot shows while the gems reach the base theme price and some
// theme, of any kind, is locked: it may show while the shop's own buy button cannot be pressed. Reviewed on every
// change of the gem balance, and once when the game has loaded it.
class ThemeShopButton : public Component {
 public:
  Ref<Button> button;
  Ref<SceneObject> notification;
  Ref<ThemeShopController> themeShopController;

  // The button's press.
  void Open();
  // Shows or hides the dot.
  void Evaluate();

 protected:
  void Start() override;
  // Until the first review: the gem balance is loaded by the restart sequence, which may run after Start.
  void Update() override;

 private:
  bool Subscribe();

  bool reviewed_ = false;
  Connection gemsAdded_;
  Connection gemsRemoved_;
};

}  // namespace gf
