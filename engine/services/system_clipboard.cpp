/*
 * Picks the copy tool by whether WAYLAND_DISPLAY is set, even if empty.
 */
#include "engine/services/system_clipboard.h"

#include <cstdlib>

namespace gf {

std::vector<std::string> SystemClipboard::DefaultCommand() {
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) return {"wl-copy"};
  return {"xclip", "-selection", "clipboard"};
}

}  // namespace gf
