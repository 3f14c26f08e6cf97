#pragma once

#include "engine/services/clipboard.h"

namespace gf {

// The desktop's clipboard through SDL. Only while the window's video system runs.
class SdlClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override;
};

}  // namespace gf
