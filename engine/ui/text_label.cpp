/*
 * Fills text from a template; without one, the first SetValue adopts the current text before
 * overwriting it.
 */
#include "engine/ui/text_label.h"

#include "engine/services/text_template.h"

namespace gf {

void TextLabel::SetTemplate(std::string authored) {
  template_ = std::move(authored);
  hasTemplate_ = true;
}

void TextLabel::SetValue(std::string_view value) {
  if (!hasTemplate_) SetTemplate(text);
  text = FillValue(template_, value);
}

}  // namespace gf
