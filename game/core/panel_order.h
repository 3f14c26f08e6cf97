#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The screens and popups that are open, in the order they opened (one reopened goes to the end), by the name of
// the component that owns each ("ShopController", "LevelUpUI").
class PanelOrder {
 public:
  void Opened(std::string_view name);
  void Closed(std::string_view name);
  const std::vector<std::string>& Open() const { return open_; }

 private:
  std::vector<std::string> open_;
};

}  // namespace gf
