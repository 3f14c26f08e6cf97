#pragma once

#include <SDL.h>

namespace gf {

class TextInput;

// Hands the keyboard to the engine's text input while a text field is focused: SDL's text events become typed
// text, and Backspace, Return and Escape its editing keys. SDL collects text (and may show an input method)
// only while a field is being edited.
class TextFeed {
 public:
  explicit TextFeed(TextInput& input);

  // Starts or stops SDL's text collection as the text input's focus asks; call before handling each event.
  void FollowFocus();
  // True when the event was taken for the focused field: a key it took then means nothing else.
  bool Handle(const SDL_Event& event);

 private:
  TextInput& input_;
  bool collecting_ = false;
};

}  // namespace gf
