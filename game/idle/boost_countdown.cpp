#include "game/idle/boost_countdown.h"

#include <algorithm>
#include <cmath>

namespace gf {

std::optional<float> ResumedBoostSeconds(std::optional<float> savedRemaining, std::optional<DateTime> savedStart,
                                         DateTime now, float durationSeconds) {
  if (!savedRemaining || !savedStart || std::isnan(*savedRemaining)) return std::nullopt;
  // A negative elapsed time (a start ahead of now) is less than the window, so it resumes.
  if (now.SecondsSince(*savedStart) >= kBoostResumeWindowSeconds) return std::nullopt;
  return std::min(*savedRemaining, durationSeconds);
}

std::optional<std::string> BoostRemainingProblem(float seconds) {
  if (!std::isfinite(seconds)) return "holds a boost time left that is not a finite number";
  return std::nullopt;
}

BoostFrame StepBoost(float remaining, float deltaSeconds) {
  const float left = remaining - deltaSeconds;
  return {left, left <= 0};
}

}  // namespace gf
