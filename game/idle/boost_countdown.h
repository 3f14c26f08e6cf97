#pragma once

#include <optional>
#include <string>

#include "engine/services/date_time.h"

namespace gf {

// A boost interrupted by closing the game is taken up again only when the game comes back within this many seconds
// of the boost's start on the trusted clock.
inline constexpr double kBoostResumeWindowSeconds = 60;

// The boost time to go on with at start, from what an earlier game saved: the remaining seconds when both values
// are saved and fewer than kBoostResumeWindowSeconds have passed since the start (a start later than now counts as
// no time passed), else none. The remaining time is capped at one boost's duration, so a hand-edited save (or a
// duration shortened since) never stretches a boost beyond what one ad pays for; not-a-number resumes nothing.
std::optional<float> ResumedBoostSeconds(std::optional<float> savedRemaining, std::optional<DateTime> savedStart,
                                         DateTime now, float durationSeconds);

// Why a saved time left cannot be used (it is not a finite number), or nothing when it can; a value that fails is
// set aside as damaged.
std::optional<std::string> BoostRemainingProblem(float seconds);

// One frame of a running boost: the time left after deltaSeconds, and whether that frame ended it (0 or less).
struct BoostFrame {
  float remaining;
  bool ended;
};
BoostFrame StepBoost(float remaining, float deltaSeconds);

}  // namespace gf
