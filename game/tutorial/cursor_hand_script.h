#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class PointerInput;
class SpriteRenderer;

// Replaces the desktop's mouse cursor by a hand that follows the pointer and presses while the button is held.
// It runs while its object is active (the tutorial's cursor object) and gives the desktop its cursor back when it
// is stopped.
class CursorHandScript : public Component {
 public:
  PointerInput* input = nullptr;  // the scene's pointer; none: the component does nothing
  // The pose it shows, standing in for an animation state machine's "IsPressing" bool.
  Ref<SpriteRenderer> animator;
  std::string upPose = "hand";
  std::string pressedPose = "hand.pressed";

  bool IsPressing() const { return isPressing_; }
  // Shows the desktop's cursor again; called by whoever stops the hand. Not on disabling: a scene being torn
  // down disables it after its pointer input has gone.
  void GiveCursorBack();

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool isPressing_ = false;
  // Until the pointer first moves there is no cursor to stand in for: the hand stays hidden.
  bool pointerSeen_ = false;
  Vec2 enabledAt_;
};

}  // namespace gf
