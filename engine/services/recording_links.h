#pragma once

#include "engine/services/links.h"

namespace gf {

// Records (and logs) the addresses that passed the checks instead of opening them: for tests and headless runs.
class RecordingLinks final : public Links {
 public:
  using Links::Links;

  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool Open(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace gf
