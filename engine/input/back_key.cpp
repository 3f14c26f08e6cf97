#include "engine/input/back_key.h"

namespace gf {

void BackKey::Press() {
  // The scene counts a frame when it starts it, so the coming frame is the next count.
  pressedFrame_ = time_->frameCount + 1;
  onBackKey.Invoke();
}

}  // namespace gf
