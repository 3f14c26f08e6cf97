#pragma once

#include "engine/core/event.h"
#include "engine/core/frame_time.h"

namespace gf {

// The device back key (Escape on a desktop). The front end or a script calls Press; listeners hear onBackKey
// at once, and components that poll in their frame tick see WentDownThisFrame during the next frame.
class BackKey {
 public:
  // time: the scene's clock, which must outlive this.
  explicit BackKey(const FrameTime& time) : time_(&time) {}

  Event<> onBackKey;

  void Press();
  // True during the frame that follows a press made between frames (or the frame after one made inside a frame).
  bool WentDownThisFrame() const { return pressedFrame_ == time_->frameCount; }

 private:
  const FrameTime* time_;
  int64_t pressedFrame_ = -1;
};

}  // namespace gf
