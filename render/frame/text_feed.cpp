#include "render/frame/text_feed.h"

#include <optional>

#include "engine/input/text_input.h"

namespace gf {

namespace {
std::optional<TextKey> EditingKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return TextKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return TextKey::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return TextKey::Escape;
    default:
      return std::nullopt;
  }
}
}  // namespace

TextFeed::TextFeed(TextInput& input) : input_(input) {
  // SDL collects text from the start on a desktop; a window with nothing focused has no use for it.
  SDL_StopTextInput();
}

void TextFeed::FollowFocus() {
  const bool editing = input_.Editing();
  if (editing == collecting_) return;
  collecting_ = editing;
  if (editing)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool TextFeed::Handle(const SDL_Event& event) {
  if (!input_.Editing()) return false;
  if (event.type == SDL_TEXTINPUT) {
    input_.Type(event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  // Backspace repeats while held; the other keys act once.
  const std::optional<TextKey> key = EditingKey(event.key.keysym.sym);
  if (key && (!event.key.repeat || *key == TextKey::Backspace)) input_.Press(*key);
  // Every other key while typing is part of the typing (its text comes as a text event), never a shortcut.
  return true;
}

}  // namespace gf
