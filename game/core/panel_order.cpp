/*
 * Keeps each name at most once by erasing it before appending it.
 */
#include "game/core/panel_order.h"

#include <algorithm>

namespace gf {

void PanelOrder::Opened(std::string_view name) {
  Closed(name);
  open_.emplace_back(name);
}

void PanelOrder::Closed(std::string_view name) { std::erase(open_, name); }

}  // namespace gf
