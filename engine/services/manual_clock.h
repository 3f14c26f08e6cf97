#pragma once

#include "engine/services/trusted_clock.h"

namespace gf {

// A trusted clock that moves only when told to: for tests, and the base of the headless runner's tick clock.
class ManualClock : public TrustedClock {
 public:
  explicit ManualClock(DateTime start) : now_(DateTime::Utc(start.ticks)) {}

  void Set(DateTime now) { now_ = DateTime::Utc(now.ticks); }
  // Moves the clock by this many seconds; negative moves it back.
  void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }
  void AdvanceTicks(int64_t ticks) { now_.ticks += ticks; }

 protected:
  DateTime UntestedNow() override { return now_; }

 private:
  DateTime now_;
};

}  // namespace gf
