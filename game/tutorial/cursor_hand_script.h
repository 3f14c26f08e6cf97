#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class PointerInput;
class SpriteRenderer;

// Replaces the desktop's mouse cursor by a hand that follows the pointer and presses while the button is held.
// It runs while its object is active (the tutorial's banner) and gives the desktop its cursor back when it stops.
class CursorHandScript : public Component {
 public:
  PointerInput* input = nullptr;  // the scene's pointer; none: the component does nothing
  // The pose it shows, standing in for an animation state machine's "IsPressing" bool.
  Ref<SpriteRenderer> animator;
  std::string upPose = "hand";
  std::string pressedPose = "hand.pressed";

  bool IsPressing() const { return isPressing_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool isPressing_ = false;
  // Until the pointer first moves there is no cursor to stand in for: the hand stays hidden.
  bool pointerSeen_ = false;
  Vec2 enabledAt_;
};

}  // namespace gf
