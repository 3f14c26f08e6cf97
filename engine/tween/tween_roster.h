#pragma once

#include <vector>

namespace gf::detail {

class TweenCore;

// What the manager of top-level tweens learns from them between its steps: which ones began playing again (so
// that only playing tweens are stepped), and that one died or was nested (so that its lists are compacted).
struct TweenRoster {
  std::vector<TweenCore*> woken;
  bool needsCompact = false;
};

}  // namespace gf::detail
