/*
 * Draws, clamps and interpolates within the bounds of the setting types, with the integer Lerp
 * limiting its result and the float Lerp limiting t beforehand.
 */
#include "game/core/setting_types.h"

#include <cmath>

#include "engine/core/random.h"

namespace gf {

namespace {

float Clamp01(float t) {
  if (t < 0) return 0;
  if (t > 1) return 1;
  return t;
}

}  // namespace

int MinMaxInt::GetRandom() const { return Random::Shared().Range(min, max); }

int MinMaxInt::Clamp(int v) const {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

int MinMaxInt::Lerp(float t) const {
  // From 0 to 5 with t = 0.5 the point is 2.5, which rounds to the even 2; t = 0.7 gives 3.5 and
  // so 4.
  const float point = static_cast<float>(min) + (static_cast<float>(max) - static_cast<float>(min)) * t;
  // Clamp while still a float: converting an out-of-range float to int is undefined.
  const float rounded = std::nearbyint(point);
  if (std::isnan(rounded)) return min;
  if (rounded <= static_cast<float>(min)) return min;
  if (rounded >= static_cast<float>(max)) return Clamp(max);
  return Clamp(static_cast<int>(rounded));
}

float MinMaxFloat::GetRandom() const { return Random::Shared().Range(min, max); }

float MinMaxFloat::Clamp(float v) const {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

float MinMaxFloat::Lerp(float t) const { return min + (max - min) * Clamp01(t); }

float FloatSetting::GetLerp(float size) const {
  // Equal bounds would make the division below divide by zero.
  if (min == max) return 0;
  return Clamp01((size - min) / (max - min));
}

}  // namespace gf
