/*
 * Checks the arithmetic of a timed boost apart from any scene. One function decides what a saved
 * boost resumes with, from the time left, the start and now; another rejects saved times that are
 * not finite. While the boost runs, a step takes the frame's time off, and what remains goes to
 * the countdown text.
 */
#include "game/idle/boost_countdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/services/text_template.h"

namespace gf {
namespace {

// A fixed moment instead of the real clock, so the cases at 59.999 and 60 seconds fall on the same
// side of the limit in every run.
const DateTime kNow = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z").value();

TEST(BoostCountdown, ABoostResumesOnlyWithBothValuesSavedWithinAMinuteOfItsStart) {
  struct Case {
    const char* what;
    std::optional<float> remaining;
    std::optional<double> secondsSinceStart;  // none: no start saved
    std::optional<float> resumed;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"closed 30 s in, back 20 s later", 30.f, 50, 30.f},
      {"just inside the minute", 12.5f, 59.999, 12.5f},
      {"a minute after the start", 30.f, 60, std::nullopt},
      {"two minutes after the start", 30.f, 120, std::nullopt},
      {"a start ahead of now counts as no time passed", 30.f, -3600, 30.f},
      {"no time left saved", std::nullopt, 10, std::nullopt},
      {"no start saved", 30.f, std::nullopt, std::nullopt},
      {"an ended boost resumes as not running", -0.01f, 10, -0.01f},
      {"more than one boost is cut to one", 5000.f, 10, 60.f},
      {"an endless boost is cut to one", inf, 10, 60.f},
      {"not a number resumes nothing", nan, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The seconds are negated to put the start behind now; the case of -3600 therefore starts an
    // hour ahead of it.
    const std::optional<DateTime> start =
        c.secondsSinceStart ? std::optional(kNow.AddSeconds(-*c.secondsSinceStart)) : std::nullopt;
    // With 60 passed in, 5000 s left is cut to 60, while a start exactly 60 s ago already resumes
    // nothing.
    EXPECT_EQ(ResumedBoostSeconds(c.remaining, start, kNow, 60), c.resumed);
  }
}

TEST(BoostCountdown, OnlyAFiniteSavedTimeLeftIsUsable) {
  // Zero and negative times are usable: they describe a boost that has ended, not a damaged value.
  for (const float seconds : {0.f, -3.f, 59.5f, 1e9f})
    EXPECT_EQ(BoostRemainingProblem(seconds), std::nullopt) << seconds;
  for (const float seconds : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()})
    EXPECT_NE(BoostRemainingProblem(seconds), std::nullopt) << seconds;
}

TEST(BoostCountdown, TheTimeIsTakenBeforeItIsShownAndTheFrameThatReachesZeroEndsIt) {
  struct Case {
    float remaining;
    float delta;
    bool ended;
    const char* shown;  // the countdown after the frame, while it runs
  };
  const float frame = 1.f / 60;
  // The text drops fractions: 60 less one frame is about 59.98 and shows 00:59. Half a frame left
  // shows 00:00 yet still runs, and exactly zero ends it.
  for (const Case& c :
       {Case{60, frame, false, "00:59"}, Case{300, frame, false, "04:59"}, Case{1.5f * frame, frame, false, "00:00"},
        Case{frame, frame, true, ""}, Case{0.5f * frame, frame, true, ""}, Case{30, 0, false, "00:30"}}) {
    SCOPED_TRACE(c.remaining);
    const BoostFrame step = StepBoost(c.remaining, c.delta);
    // The remainder is not clamped: half a frame less a whole one stays at minus half a frame.
    EXPECT_FLOAT_EQ(step.remaining, c.remaining - c.delta);
    EXPECT_EQ(step.ended, c.ended);
    if (!step.ended) {
      EXPECT_EQ(FormatCountdown(step.remaining), c.shown);
    }
  }
}

}  // namespace
}  // namespace gf
