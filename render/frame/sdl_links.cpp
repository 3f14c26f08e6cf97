/*
 * Passes the address to SDL and logs either outcome; true means the request was accepted, not that
 * a page loaded.
 */
#include "render/frame/sdl_links.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace gf {

bool SdlLinks::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::Error("Links: the desktop could not open \"{}\": {}", url, SDL_GetError());
    return false;
  }
  log::Info("Links: opened \"{}\"", url);
  return true;
}

}  // namespace gf
