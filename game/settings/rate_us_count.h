#pragma once

namespace gf {

// One counted run of the rate-us prompt.
struct RateUsRun {
  int countdown = 0;    // runs left until the next prompt, after this run
  bool prompt = false;  // the prompt shows now
};

// Counts one run: while requests are enabled the countdown drops by one and, once it is at or below zero, the
// prompt shows and the countdown starts again at intervalRuns. While they are disabled nothing moves.
RateUsRun CountRateUsRun(int countdown, bool enabled, int intervalRuns);

}  // namespace gf
