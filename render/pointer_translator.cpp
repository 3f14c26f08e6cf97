/*
 * Turns one SDL event into at most one PointerEvent, taking the field position and the world point
 * from the same output pixel. The mouse is id 0 and reports only from a press to its release. A
 * finger claims the lowest free slot when it lands and gives it back when it lifts; its id is the
 * slot plus one. Events must come in order, since mouseDown_ and fingers_ carry over between
 * calls.
 */
#include "render/pointer_translator.h"

namespace gf {

std::optional<PointerEvent> PointerTranslator::Make(PointerEvent::Phase phase, int id, Vec2 outputPixels,
                                                    const ScreenMapping& mapping) {
  const Viewport& viewport = mapping.GetViewport();
  PointerEvent pointer;
  pointer.phase = phase;
  pointer.pointerId = id;
  // y is measured up from the viewport's bottom edge: with viewport.y 50 and height 600, output y
  // 100 becomes 550.
  pointer.position = {outputPixels.x - static_cast<float>(viewport.x),
                      static_cast<float>(viewport.y + viewport.height) - outputPixels.y};
  pointer.world = mapping.ToWorld(outputPixels);
  return pointer;
}

// Looks for the finger in every slot before claiming one, so a known finger never holds two.
// Returns -1 when the finger is unknown and may not claim, or when all slots are taken.
int PointerTranslator::FingerSlot(SDL_FingerID finger, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == finger) return i;
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!fingers_[i]) {
      fingers_[i] = finger;
      return i;
    }
  return -1;
}

std::optional<PointerEvent> PointerTranslator::Translate(const SDL_Event& event, const ScreenMapping& mapping,
                                                         Vec2 windowSize, Vec2 outputSize) {
  const Vec2 scale{windowSize.x > 0 ? outputSize.x / windowSize.x : 1,
                   windowSize.y > 0 ? outputSize.y / windowSize.y : 1};
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return std::nullopt;
      mouseDown_ = down;
      const Vec2 at{static_cast<float>(event.button.x) * scale.x, static_cast<float>(event.button.y) * scale.y};
      return Make(down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, 0, at, mapping);
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      const Vec2 at{static_cast<float>(event.motion.x) * scale.x, static_cast<float>(event.motion.y) * scale.y};
      return Make(PointerEvent::Phase::Move, 0, at, mapping);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      // A finger that found no slot on landing stays ignored until it lands again, since moves and
      // releases do not claim.
      if (slot < 0) return std::nullopt;
      const Vec2 at{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
      PointerEvent::Phase phase = PointerEvent::Phase::Move;
      if (event.type == SDL_FINGERDOWN) phase = PointerEvent::Phase::Down;
      if (event.type == SDL_FINGERUP) {
        phase = PointerEvent::Phase::Up;
        fingers_[slot].reset();
      }
      return Make(phase, slot + 1, at, mapping);
    }
    case SDL_WINDOWEVENT:
      // A pointer held while the window loses focus never sees its release: cancel it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        mouseDown_ = false;
        return Make(PointerEvent::Phase::Cancel, 0, {}, mapping);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace gf
