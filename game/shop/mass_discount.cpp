/*
 * Computes new end times from the arguments alone, and both calculations pass through one cap.
 */
#include "game/shop/mass_discount.h"

#include <algorithm>

namespace gf {
namespace {

DateTime Capped(DateTime candidate, DateTime now) {
  const DateTime cap = now.AddSeconds(MassDiscount::kCapSeconds);
  return DateTime::Utc(std::min(candidate.ticks, cap.ticks));
}

}  // namespace

DateTime MassDiscount::Extend(std::optional<DateTime> current, DateTime now, double seconds) {
  // An end 100 seconds ahead plus 400 gives 500, which is cut to 450.
  const DateTime from = current && *current >= now ? *current : now;
  return Capped(from.AddSeconds(seconds), now);
}

DateTime MassDiscount::CreditPause(DateTime current, DateTime now, double pausedSeconds) {
  // A negative pause counts as 0. An end that passed 20 seconds ago, with a pause of 60, lands 40
  // seconds ahead.
  return Capped(current.AddSeconds(std::max(0.0, pausedSeconds)), now);
}

}  // namespace gf
