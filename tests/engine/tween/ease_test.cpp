/*
 * Checks easing curves at their ends, at points worked out by hand and by their overall shape,
 * then the parsing of tween names from text. Where a peak or a range matters, the curve is sampled
 * in steps of 0.01. Parsing returns an optional, which is empty for an unknown name.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_names.h"

namespace gf {
namespace {

// Ends the sweep below, which counts up from 0; an ease declared after this one is not covered
// until the constant moves.
constexpr Ease kLast = Ease::InOutBounce;

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
  for (int i = 0; i <= static_cast<int>(kLast); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1);
    // Close to the ends too: no ease jumps at its ends (Circ eases are the steepest there).
    EXPECT_NEAR(Evaluate(ease, 1e-5f), 0, 0.01f);
    // At its steep end a circular ease is about sqrt(2 * 1e-5) = 0.0045 away from the end value,
    // which still fits the margin of 0.01.
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-5f), 1, 0.01f);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  EXPECT_EQ(ParseEase("outback"), Ease::OutBack);
  EXPECT_EQ(ParseEase("InOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(EaseName(Ease::OutElastic), "OutElastic");
  EXPECT_EQ(ParseEase("OutWobble"), std::nullopt);
}

TEST(Ease, KnownPointsOfTheCommonEases) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
  };
  // For OutBounce at 0.5 the second arc applies: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(Ease, OutBackOvershootsBeforeSettlingAndTheOvershootIsAdjustable) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 100));
  EXPECT_GT(peak, 1.05f) << "a panel pops past its size";
  EXPECT_LT(peak, 1.15f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 3.f), Evaluate(Ease::OutBack, 0.6f)) << "more overshoot swings further";
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "InBack pulls back first";
}

TEST(Ease, ElasticRingsAroundTheEndAndBounceStaysWithinIt) {
  bool above = false;
  bool below = false;
  // Starts halfway, because the early rise from 0 would satisfy "below" without any ringing, and
  // stops before 1, where the curve has settled.
  for (int i = 50; i < 100; ++i) {
    const float value = Evaluate(Ease::OutElastic, static_cast<float>(i) / 100);
    above = above || value > 1.001f;
    below = below || value < 0.999f;
  }
  EXPECT_TRUE(above && below);
  for (int i = 0; i <= 100; ++i) {
    const float value = Evaluate(Ease::OutBounce, static_cast<float>(i) / 100);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 1.0001f);
  }
}

TEST(TweenNames, DataNamesParseIgnoringCase) {
  EXPECT_EQ(ParseLoopType("Yoyo"), LoopType::Yoyo);
  EXPECT_EQ(ParseTimeStream("real"), TimeStream::Real);
  EXPECT_EQ(ParseRotateMode("SHORTEST"), RotateMode::Shortest);
  EXPECT_EQ(ParseTweenAnimationType("punchScale"), TweenAnimationType::PunchScale);
  EXPECT_EQ(ParseTweenAnimationType("localmove"), TweenAnimationType::LocalMove);
  EXPECT_EQ(ParseTweenAnimationType("wiggle"), std::nullopt);
  EXPECT_EQ(ParseLoopType(""), std::nullopt);
}

}  // namespace
}  // namespace gf
