#pragma once

#include <SDL.h>

#include "engine/core/math.h"
#include "render/draw/view.h"

namespace gf {

class PointerInput;

// Hands SDL mouse and touch events to the engine's pointer input, in the screen's pixels: the field's
// letterboxed rectangle, origin at its top-left corner, y down. Only the left mouse button presses; mouse
// moves always go through (they drive the hover). The mouse events SDL synthesises from touches are ignored,
// so a tap is not seen twice. A press still held when the window loses focus is released where it was.
class PointerFeed {
 public:
  explicit PointerFeed(PointerInput& input) : input_(input) {}

  // windowSize: the window in the units of mouse events; outputSize: the renderer's pixels (larger on HiDPI).
  // Returns true when the event was a pointer event.
  bool Handle(const SDL_Event& event, const Viewport& viewport, Vec2 windowSize, Vec2 outputSize);

  // Shows or hides the desktop's cursor as the pointer input asks; called once a frame.
  void FollowCursorRequest();

  // A window pixel (renderer output) as a screen pixel of the field.
  static Vec2 ToScreen(Vec2 outputPixels, const Viewport& viewport);

 private:
  PointerInput& input_;
  bool mouseDown_ = false;
  Vec2 lastMouse_;
  bool cursorShown_ = true;
};

}  // namespace gf
