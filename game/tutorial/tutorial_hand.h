#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class SceneObject;

// A pointing hand that shows the player what to do. This base only shows and hides it and raises its events;
// the motions are its subclasses' (a press, a stroke), and the picture's reactions (poses, fades) listen to the
// events in the scene.
class TutorialHand : public Component {
 public:
  TutorialHand() = default;
  TutorialHand(const TutorialHand&) = delete;
  TutorialHand& operator=(const TutorialHand&) = delete;

  Ref<SceneObject> hand;   // the picture that moves
  bool isVisible = false;  // the motion runs only while true
  Event<> onClear;
  Event<> onShow;
  Event<> onPress;
  Event<> onHide;

  // Activates the picture, raises onShow; 0.4 s of game time later the hand is visible.
  virtual void Show();
  // Moves this hand's object to the world position of target (none: stays).
  virtual void SetPosition(const Ref<SceneObject>& target);
  virtual void SetPosition(Vec3 position);
  // Raises onHide; 0.25 s of game time later the hand is invisible and cleared. A Show within that time does not
  // cancel it: the new Show's own delay makes the hand visible again after it.
  virtual void Hide();
  // Raises onClear.
  virtual void Clear();

  static constexpr float kShowDelaySeconds = 0.4f;
  static constexpr float kHideDelaySeconds = 0.25f;

 protected:
  void SetVisible() { isVisible = true; }
  void SetInvisible();
};

}  // namespace gf
