#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class PointerInput;
class SceneObject;
class TextField;

// The keys that edit a focused text field.
enum class TextKey { Backspace, Enter, Escape };

// The keyboard's way into the scene: typed text and editing keys go to the one focused text field. The window
// feeds it SDL's text events; tests call the same entry points. A field takes the focus when tapped; a press of
// the pointer anywhere outside it ends its edit, as Enter does.
class TextInput {
 public:
  // pointer must outlive this.
  explicit TextInput(PointerInput& pointer);
  // A scene's input goes before its objects: the field being edited gives its edit up, so it never calls back.
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Ends the edit of the field focused before (if another), then begins this one's.
  void Focus(TextField& field);
  // Forgets the field without ending its edit (it is going away); nothing when it is not the focused one.
  void Release(const TextField& field);
  // The focused field, or null.
  TextField* Focused() const { return focused_.Get(); }
  // Whether typing now goes somewhere: the front end takes text from the keyboard only then.
  bool Editing() const { return Focused() != nullptr; }

  // Appends text (UTF-8) to the focused field; nothing without one.
  void Type(std::string_view text);
  // Backspace deletes the last character, Enter ends the edit, Escape cancels it. True when a focused field took
  // the key (so Escape is then not also the back key).
  bool Press(TextKey key);

 private:
  void OnPointerPress(SceneObject* hit);

  Ref<TextField> focused_;
  Connection pointerPress_;
};

}  // namespace gf
