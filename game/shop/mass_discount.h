#pragma once

#include <optional>

#include "engine/services/date_time.h"

namespace gf {

// The shop's mass discount: a price cut that runs until a point on the trusted clock. Every rewarded video adds
// time, but the end never lies more than kCapSeconds ahead of now.
struct MassDiscount {
  static constexpr double kCapSeconds = 450;
  // What every price is multiplied by while the discount runs.
  static constexpr double kPriceFactor = 0.75;

  // The end after adding `seconds` to the end `current` (none: never saved). An end already passed, or none,
  // counts from now; the result is capped at now + kCapSeconds.
  static DateTime Extend(std::optional<DateTime> current, DateTime now, double seconds);
  // The end after a pause of `pausedSeconds` that began while the discount ran: the whole pause is given back,
  // counted from the old end (which may have passed during the pause), within the same cap.
  static DateTime CreditPause(DateTime current, DateTime now, double pausedSeconds);
};

}  // namespace gf
