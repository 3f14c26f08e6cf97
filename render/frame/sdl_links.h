#pragma once

#include "engine/services/links.h"

namespace gf {

// Hands checked addresses to the desktop through SDL, which opens them in the default browser or store app.
class SdlLinks final : public Links {
 public:
  using Links::Links;

 protected:
  bool Open(const std::string& url) override;
};

}  // namespace gf
