#pragma once

#include <SDL.h>

namespace gf {

class Scene;

// Turns the window's minimise, restore and focus changes (and a phone's background and foreground events) into
// the scene's application pause and focus notifications, each sent once per change, in a phone's order:
// focus is lost before the pause, and the pause ends before focus returns.
class ApplicationEvents {
 public:
  explicit ApplicationEvents(Scene& scene) : scene_(scene) {}

  // Handles the event if it concerns the application's state; returns true when it did.
  bool Handle(const SDL_Event& event);
  // While paused the game's clock stands still, as on a phone in the background.
  bool Paused() const { return paused_; }
  bool Focused() const { return focused_; }

 private:
  void SetFocused(bool focused);
  void SetPaused(bool paused);

  Scene& scene_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace gf
