#pragma once

#include <string_view>

namespace gf {

// The device clipboard, for the cheat tool's "copy to clipboard". Used on the main thread.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts the text on the clipboard; false (logged) when it could not.
  virtual bool SetText(std::string_view text) = 0;
};

}  // namespace gf
