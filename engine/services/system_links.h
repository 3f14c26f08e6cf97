#pragma once

#include "engine/services/child_process.h"
#include "engine/services/links.h"

namespace gf {

// Opens addresses with the desktop's opener program (xdg-open), started directly with the address as its own
// argument, never through a shell.
class SystemLinks final : public Links {
 public:
  explicit SystemLinks(std::vector<std::string> allowedSchemes = DefaultLinkSchemes(),
                       std::vector<std::string> opener = {"xdg-open"})
      : Links(std::move(allowedSchemes)), opener_(std::move(opener)) {}

 protected:
  bool Open(const std::string& url) override;

 private:
  std::vector<std::string> opener_;
  ChildProcesses children_;
};

}  // namespace gf
