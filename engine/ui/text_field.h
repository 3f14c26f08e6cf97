#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace gf {

class TextInput;
class TextLabel;

// A one-line field the player types into. A tap focuses it through its text input; while focused, typed text
// goes to the end of textComponent's text; Enter (or a tap anywhere else) ends the edit and raises onEndEdit
// with the text, Escape puts back the text it had when the edit began. Deactivating it abandons an edit.
class TextField : public Selectable, public IPointerClickHandler {
 public:
  Ref<TextLabel> textComponent;  // shows the text; the field holds none of its own
  TextInput* input = nullptr;    // borrowed; without it a tap does not focus the field
  size_t characterLimit = 0;     // bytes of text at most; 0: no limit
  Event<std::string_view> onEndEdit;

  // The text shown, or empty without a text component.
  std::string_view Text() const;
  // Shows text without raising anything, as code refreshing the field does.
  void SetTextWithoutNotify(std::string_view text);
  bool IsFocused() const { return focused_; }

  void OnPointerClick(const PointerEventData& eventData) override;

  // The text input's side of an edit; call only through it.
  void BeginEdit();
  void Append(std::string_view typed);
  // Removes the last character (a whole UTF-8 sequence).
  void DeleteBack();
  void EndEdit();
  void CancelEdit();

 protected:
  void OnDisable() override;

 private:
  std::string before_;  // the text when the edit began
  bool focused_ = false;
};

}  // namespace gf
