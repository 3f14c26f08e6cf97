/*
 * Routes typed text, editing keys and pointer presses to one focused field held by a checked
 * reference; Enter, Escape, a press elsewhere and a change of focus all update that reference
 * before the field hears that its edit is over.
 */
#include "engine/input/text_input.h"

#include "engine/core/scene_object.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/text_field.h"

namespace gf {

TextInput::TextInput(PointerInput& pointer)
    : pointerPress_(pointer.onPress.Subscribe([this](SceneObject* hit) { OnPointerPress(hit); })) {}

TextInput::~TextInput() {
  if (TextField* field = Focused()) field->CancelEdit();
}

void TextInput::Focus(TextField& field) {
  TextField* before = Focused();
  if (before == &field) return;
  // Stored before the old field ends its edit: a Release of the old field from inside EndEdit then
  // no longer matches and leaves the new focus alone.
  focused_ = field.RefAs<TextField>();
  if (before) before->EndEdit();
  field.BeginEdit();
}

void TextInput::Release(const TextField& field) {
  if (Focused() == &field) focused_.Reset();
}

void TextInput::Type(std::string_view text) {
  if (TextField* field = Focused()) field->Append(text);
}

bool TextInput::Press(TextKey key) {
  TextField* field = Focused();
  if (!field) return false;
  switch (key) {
    case TextKey::Backspace:
      field->DeleteBack();
      break;
    case TextKey::Enter:
      focused_.Reset();
      field->EndEdit();
      break;
    case TextKey::Escape:
      focused_.Reset();
      field->CancelEdit();
      break;
  }
  return true;
}

void TextInput::OnPointerPress(SceneObject* hit) {
  TextField* field = Focused();
  if (!field) return;
  // Climbs from the hit, so a press on a child of the field counts too; a null hit skips the loop
  // and ends the edit.
  for (const SceneObject* at = hit; at; at = at->Parent())
    if (at == &field->Object()) return;  // a press on the field itself keeps the edit going
  focused_.Reset();
  field->EndEdit();
}

}  // namespace gf
