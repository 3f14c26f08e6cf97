#pragma once

#include "engine/services/date_time.h"

namespace gf {

// The game's idea of "now" (UTC): a time that moving the device clock does not move. Timers that must survive a
// restart (discount, cooldowns, offline earnings) read it. Used on the main thread only.
class TrustedClock {
 public:
  virtual ~TrustedClock() = default;

  // The current time (UTC), testing offset included. The real clock never goes back by itself; the test clocks
  // go where they are told.
  DateTime Now() { return UntestedNow().AddSeconds(testingOffsetSeconds_); }

  // Shifts every later Now() by this many seconds (negative moves it back); the cheat tool's time travel.
  // Only Now() sees it: what the clock remembers across runs is the time without the offset.
  void SetTestingOffsetSeconds(double seconds) { testingOffsetSeconds_ = seconds; }
  double TestingOffsetSeconds() const { return testingOffsetSeconds_; }

 protected:
  // The clock's own time, before the testing offset.
  virtual DateTime UntestedNow() = 0;

 private:
  double testingOffsetSeconds_ = 0;
};

}  // namespace gf
