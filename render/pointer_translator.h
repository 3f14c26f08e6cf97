#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "render/view.h"

namespace gf {

// A press, move or release of one pointer over the field. Positions are field pixels with the origin at the
// field's bottom-left corner (y up), as a phone's screen reports them; world is the same point in the world.
struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int pointerId = 0;  // 0 the mouse, 1 and up the fingers of a touch screen
  Vec2 position;
  Vec2 world;
};

// Converts SDL mouse and touch events into pointer events. Only the left mouse button is a pointer, and mouse
// moves count only while it is held; the mouse events SDL synthesises from touches are ignored so a tap is
// not seen twice. Fingers get small stable ids for as long as they touch.
class PointerTranslator {
 public:
  // outputSize: the renderer's size in pixels; windowSize: the window's size in the units of mouse events.
  std::optional<PointerEvent> Translate(const SDL_Event& event, const ScreenMapping& mapping, Vec2 windowSize,
                                        Vec2 outputSize);

  static constexpr int kMaxFingers = 10;

 private:
  std::optional<PointerEvent> Make(PointerEvent::Phase phase, int id, Vec2 outputPixels, const ScreenMapping& mapping);
  int FingerSlot(SDL_FingerID finger, bool claim);

  bool mouseDown_ = false;
  std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers_{};
};

}  // namespace gf
