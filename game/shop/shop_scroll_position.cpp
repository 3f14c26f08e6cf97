/*
 * Finds the deepest entry top the list can scroll to without passing the wanted entry.
 */
#include "game/shop/shop_scroll_position.h"

#include <algorithm>

namespace gf {

// With tops 0, 100, 200 and 300, content 400 and viewport 150, 250 is hidden; index 3 stops at top
// 200 and gives 1 - 200 / 250 = 0.2.
float ScrollPositionShowingEntry(const std::vector<float>& entryTops, size_t index, float contentHeight,
                                 float viewportHeight) {
  const float hidden = contentHeight - viewportHeight;
  if (hidden <= 0 || entryTops.empty()) return 1;
  const float wanted = entryTops[std::min(index, entryTops.size() - 1)];
  float top = 0;
  for (const float entryTop : entryTops)
    if (entryTop <= hidden && entryTop <= wanted) top = std::max(top, entryTop);
  return 1 - top / hidden;
}

}  // namespace gf
