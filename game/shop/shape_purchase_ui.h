#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class Button;
class GameController;
class NotificationUI;
class SceneObject;
class TextLabel;
class TutorialHandPress;
class TweenManager;

// The single button that buys rank-0 shapes until the shop unlocks: it shows the shape spawner's price and is
// pressable when the balance covers it; a press with a full board shows the notice instead. Once the shop has
// unlocked, the button's object deactivates itself for good.
class ShapePurchaseUI : public Component {
 public:
  GameController* gameController = nullptr;
  Ref<TweenManager> tweens;
  Ref<Button> button;
  Ref<TextLabel> textField;  // its authored text is the price template, with "[value]"
  // A pressing hand on the button, shown at wave 2 while the button can be pressed.
  Ref<TutorialHandPress> tutorialHand;
  Ref<NotificationUI> notificationUI;
  // The price template, taken from textField when the scene is built.
  std::string baseText;

  // The button's press.
  void OnButtonPressed();

 protected:
  void Update() override;

 private:
  // Shown and hidden on the change only: showing it again every frame would restart its fade-in for ever.
  void ShowHand(bool shown);

  bool handShown_ = false;
};

}  // namespace gf
