/*
 * Passes SDL's mouse and finger events to the input as positions relative to the viewport's
 * top-left corner, and switches the system cursor as the input asks. Mouse positions are scaled
 * from window to output pixels, finger positions are multiplied up from fractions of the output,
 * and both then go through ToScreen.
 */
#include "render/frame/pointer_feed.h"

#include "engine/input/pointer_input.h"

namespace gf {

Vec2 PointerFeed::ToScreen(Vec2 outputPixels, const Viewport& viewport) {
  return {outputPixels.x - static_cast<float>(viewport.x), outputPixels.y - static_cast<float>(viewport.y)};
}

void PointerFeed::FollowCursorRequest() {
  const bool wanted = input_.SystemCursorShown();
  // SDL is called only when the wish changes, so asking repeatedly costs little.
  if (wanted == cursorShown_) return;
  cursorShown_ = wanted;
  SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
}

bool PointerFeed::Handle(const SDL_Event& event, const Viewport& viewport, Vec2 windowSize, Vec2 outputSize) {
  // A window 800 wide with an output 1600 wide gives a scale of 2, so mouse x = 100 becomes 200. A
  // zero window size falls back to 1 instead of dividing by it.
  const Vec2 scale{windowSize.x > 0 ? outputSize.x / windowSize.x : 1,
                   windowSize.y > 0 ? outputSize.y / windowSize.y : 1};
  auto mouseAt = [&](int x, int y) {
    return ToScreen({static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y}, viewport);
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches, marked with this id; taking them would report
      // a finger twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      lastMouse_ = mouseAt(event.button.x, event.button.y);
      // A repeated press or release counts as handled but is not reported again.
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      if (down)
        input_.PointerDown(lastMouse_);
      else
        input_.PointerUp(lastMouse_);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      lastMouse_ = mouseAt(event.motion.x, event.motion.y);
      input_.PointerMove(lastMouse_);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 at = ToScreen({event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y}, viewport);
      const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input_.TouchDown(finger, at);
      if (event.type == SDL_FINGERMOTION) input_.TouchMove(finger, at);
      if (event.type == SDL_FINGERUP) input_.TouchUp(finger, at);
      return true;
    }
    case SDL_WINDOWEVENT:
      // The release may go to another window once focus is lost, so the press is ended here at the
      // last known position.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        mouseDown_ = false;
        input_.PointerUp(lastMouse_);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace gf
