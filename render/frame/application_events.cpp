/*
 * Translates SDL's application and window events into pause and focus messages for the scene.
 * Handle chooses the changes an event implies, and the two setters pass on only a real change, so
 * minimising followed by hiding notifies the scene once.
 */
#include "render/frame/application_events.h"

#include "engine/core/scene.h"

namespace gf {

bool ApplicationEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      SetFocused(false);
      SetPaused(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      SetFocused(true);
      return true;
    case SDL_WINDOWEVENT:
      break;
    default:
      return false;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetFocused(false);
      SetPaused(true);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(false);
      return true;
    // Losing focus alone does not pause the game.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetPaused(false);
      SetFocused(true);
      return true;
    default:
      return false;
  }
}

void ApplicationEvents::SetFocused(bool focused) {
  if (focused_ == focused) return;
  // Stored before the scene is told, so code reacting to the message already reads the new state.
  focused_ = focused;
  scene_.SendApplicationFocus(focused);
}

void ApplicationEvents::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_.SendApplicationPause(paused);
}

}  // namespace gf
