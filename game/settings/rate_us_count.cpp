#include "game/settings/rate_us_count.h"

namespace gf {

RateUsRun CountRateUsRun(int countdown, bool enabled, int intervalRuns) {
  if (!enabled) return {countdown, false};
  // A stored countdown at or below zero prompts at once (and never underflows).
  if (countdown > 1) return {countdown - 1, false};
  return {intervalRuns, true};
}

}  // namespace gf
