#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class Image;
class SpriteRenderer;
class TutorialHand;

// The hand picture's reactions to its hand's events: it fades in on show and out on hide, and takes the pressed
// pose on each press — for a moment on a button, or, for a dragging hand, until it releases at the destination.
// It draws through a world sprite or an interface image, whichever its object has.
class HandPoses : public Component {
 public:
  Ref<TutorialHand> source;
  Ref<SpriteRenderer> sprite;
  Ref<Image> image;
  std::string upPose = "hand";
  std::string pressedPose = "hand.pressed";
  bool holdsPress = false;     // pressed from onPress until onRelease, as a finger dragging
  float pressSeconds = 0.15f;  // how long a tap shows the pressed pose
  float fadeSeconds = 0.25f;   // a full fade in or out

  // Listens to the source's events; call once the source is set.
  void Connect();
  bool Pressed() const { return pressedFor_ > 0 || holding_; }
  float Alpha() const { return alpha_; }

 protected:
  void Update() override;

 private:
  void Apply();

  float alpha_ = 0;
  bool shown_ = false;
  bool holding_ = false;
  float pressedFor_ = 0;
  Connection show_, hide_, press_, release_, clear_;
};

}  // namespace gf
