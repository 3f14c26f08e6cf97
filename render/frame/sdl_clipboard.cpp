/*
 * Passes text to SDL's clipboard, turning its zero-on-success status into true and logging SDL's
 * reason when it fails.
 */
#include "render/frame/sdl_clipboard.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace gf {

bool SdlClipboard::SetText(std::string_view text) {
  // SDL wants a terminated string.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    log::Error("Clipboard: the desktop did not take the text: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace gf
