#pragma once

#include <string>
#include <vector>

#include "engine/services/child_process.h"
#include "engine/services/clipboard.h"

namespace gf {

// The desktop clipboard through its command-line tool (wl-copy under Wayland, otherwise xclip), which is given
// the text on its standard input. Without the tool, copying fails with a log line.
class SystemClipboard final : public Clipboard {
 public:
  // The tool for this session.
  static std::vector<std::string> DefaultCommand();

  explicit SystemClipboard(std::vector<std::string> command = DefaultCommand()) : command_(std::move(command)) {}

  bool SetText(std::string_view text) override { return children_.Launch(command_, text); }

 private:
  std::vector<std::string> command_;
  ChildProcesses children_;
};

}  // namespace gf
