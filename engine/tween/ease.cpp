/*
 * Maps linear progress to eased progress with closed-form curves, and translates between ease
 * values and the names data files use. Evaluate pins both ends of the range, then picks a formula
 * by ease; the power, elastic and bounce families share small helpers, and several In curves are
 * the matching Out curve mirrored. Name lookups go through one table indexed by the enum's value,
 * so the table and the enum must keep the same order. The functions keep no state between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/tween/tween_names.h"

namespace gf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal curvature, each moved along t and raised so that neighbours meet at 1.
// Since n equals d * d, the first reaches 1 at t = 1 / d; the second starts there half a unit of 1
// / d from its lowest point, giving 0.25 + 0.75 = 1. Changing one constant alone opens a jump
// between the pieces.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude 1: a decaying sine whose ring lasts `period` of the loop.
float OutElastic(float t, float period) {
  if (t <= 0) return 0;
  // At t = 1 the ring has decayed only to 2^-10, about 0.001, so the end is returned exactly.
  if (t >= 1) return 1;
  // A quarter period of shift makes the sine -1 at t = 0, so the curve leaves from -1 + 1 = 0
  // without a jump.
  const float shift = period / 4;
  return std::pow(2.f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

float InElastic(float t, float period) { return 1 - OutElastic(1 - t, period); }

// u runs from -1 to 1: the ring grows up to the middle and decays after it. At u = 0 the sine is
// -1, so both halves give 0.5 and join.
float InOutElastic(float t, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float shift = period / 4;
  const float u = 2 * t - 1;
  const float ring = std::sin((u - shift) * 2 * kPi / period);
  if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * ring;
  return 0.5f * std::pow(2.f, -10 * u) * ring + 1;
}

// Keeps the sign of a negative base for odd powers, which OutBack needs: Power(-0.5, 3) is -0.125.
float Power(float t, int power) {
  float result = 1;
  for (int i = 0; i < power; ++i) result *= t;
  return result;
}

float InPower(float t, int power) { return Power(t, power); }
float OutPower(float t, int power) { return 1 - Power(1 - t, power); }
float InOutPower(float t, int power) {
  // The factor makes the first half end at 0.5, where the second begins: for power 3, 4 * 0.125 =
  // 0.5 and 1 - 1 / 2 = 0.5.
  return t < 0.5f ? Power(2, power - 1) * Power(t, power) : 1 - Power(-2 * t + 2, power) / 2;
}

constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// Catches a missing or extra name, but not two names in swapped places.
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1, "one name per ease, in order");

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  // Exact ends matter because some formulas miss them: InExpo would give 2^-10 at 0. Holding t in
  // range also keeps the Circ eases from taking the root of a negative number.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float back = overshoot;
  const float backInOut = overshoot * 1.525f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack:
      return 1 + (back + 1) * Power(t - 1, 3) + back * Power(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Power(2 * t, 2) * ((backInOut + 1) * 2 * t - backInOut)) / 2
                      : (Power(2 * t - 2, 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
    case Ease::InElastic:
      // A period of zero or less picks the default, which also keeps the division by period valid.
      return InElastic(t, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, period > 0 ? period : 0.3f);
    case Ease::InOutElastic:
      return InOutElastic(t, period > 0 ? period : 0.45f);
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the bounce at double speed and half height, mirrored in the first half;
      // both give 0.5 at the middle.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear, the name EaseName
  // gives it too.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (NamesMatch(kNames[i], name)) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : "Linear";
}

}  // namespace gf
