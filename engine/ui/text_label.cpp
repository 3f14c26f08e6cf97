#include "engine/ui/text_label.h"

namespace gf {

void TextLabel::SetTemplate(std::string authored) {
  template_ = std::move(authored);
  hasTemplate_ = true;
}

void TextLabel::SetValue(std::string_view value) {
  if (!hasTemplate_) SetTemplate(text);
  text = FillTemplate(template_, value);
}

std::string TextLabel::FillTemplate(std::string_view authored, std::string_view value) {
  std::string filled;
  filled.reserve(authored.size() + value.size());
  size_t from = 0;
  for (size_t at = authored.find(kPlaceholder); at != std::string_view::npos; at = authored.find(kPlaceholder, from)) {
    filled.append(authored.substr(from, at - from));
    filled.append(value);
    from = at + kPlaceholder.size();
  }
  filled.append(authored.substr(from));
  return filled;
}

}  // namespace gf
