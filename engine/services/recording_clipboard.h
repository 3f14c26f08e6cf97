#pragma once

#include <string>
#include <vector>

#include "engine/services/clipboard.h"

namespace gf {

// Keeps what was copied instead of touching the device clipboard: for tests and headless runs.
class RecordingClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    copies_.emplace_back(text);
    return true;
  }

  // Every text copied, oldest first; the clipboard holds the last.
  const std::vector<std::string>& Copies() const { return copies_; }

 private:
  std::vector<std::string> copies_;
};

}  // namespace gf
