#include "engine/ui/text_field.h"

#include "engine/input/text_input.h"
#include "engine/ui/text_label.h"

namespace gf {

namespace {
// Bytes of the UTF-8 sequence that starts with this byte; a stray continuation byte counts as one.
size_t Utf8SequenceLength(unsigned char first) {
  if (first >= 0xf0) return 4;
  if (first >= 0xe0) return 3;
  if (first >= 0xc0) return 2;
  return 1;
}
}  // namespace

std::string_view TextField::Text() const {
  const TextLabel* label = textComponent.Get();
  return label ? std::string_view(label->text) : std::string_view();
}

void TextField::SetTextWithoutNotify(std::string_view text) {
  if (TextLabel* label = textComponent.Get()) label->text = std::string(text);
}

void TextField::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (input && IsInteractable()) input->Focus(*this);
}

void TextField::BeginEdit() {
  before_ = std::string(Text());
  focused_ = true;
}

void TextField::Append(std::string_view typed) {
  TextLabel* label = textComponent.Get();
  if (!focused_ || !label) return;
  size_t at = 0;
  while (at < typed.size()) {
    const size_t length = Utf8SequenceLength(static_cast<unsigned char>(typed[at]));
    const std::string_view character = typed.substr(at, length);
    at += length;
    // One line: line breaks and other control characters are not text here.
    if (character.size() == 1 && (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7f)) continue;
    if (characterLimit != 0 && label->text.size() + character.size() > characterLimit) break;
    label->text.append(character);
  }
}

void TextField::DeleteBack() {
  TextLabel* label = textComponent.Get();
  if (!focused_ || !label) return;
  std::string& text = label->text;
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xc0) != 0x80) break;  // a continuation byte: keep going back to the sequence's first byte
  }
}

void TextField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  // The listener may change the text (a value field shows what it took); hand it a copy.
  const std::string text(Text());
  onEndEdit.Invoke(text);
}

void TextField::CancelEdit() {
  if (!focused_) return;
  focused_ = false;
  SetTextWithoutNotify(before_);
}

void TextField::OnDisable() {
  Selectable::OnDisable();
  if (focused_ && input) input->Release(*this);
  CancelEdit();
}

}  // namespace gf
