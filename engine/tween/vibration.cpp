/*
 * Builds shake and punch offsets as lists, then reads them back by progress. Both builders stop
 * one short of the end and leave the last element at zero, while sampling starts from an implied
 * zero before the first, so the motion begins and ends without an offset.
 */
#include "engine/tween/vibration.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

// The fraction is dropped: 0.25 s at vibrato 10 gives 2.5, so 2 points. The minimum of 2 also
// keeps count - 1, a divisor in both builders, above zero.
size_t PointCount(float duration, int vibrato) {
  const float count = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f);
  return std::max<size_t>(2, static_cast<size_t>(count));
}

}  // namespace

VibrationPath MakeShakePath(Random& random, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  const size_t count = PointCount(duration, vibrato);
  randomness = std::clamp(randomness, 0.f, 180.f);
  VibrationPath path(count);
  float angle = random.Range(0.f, 360.f);
  for (size_t i = 0; i + 1 < count; ++i) {
    if (i > 0) angle = angle - 180 + random.Range(-randomness, randomness);
    const float length =
        fadeOut ? strength * static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : strength;
    path[i] = Vec3(std::cos(angle * kDegToRad) * length, std::sin(angle * kDegToRad) * length);
  }
  return path;  // the last point stays zero
}

VibrationPath MakePunchPath(Vec3 punch, float duration, int vibrato, float elasticity) {
  const size_t count = PointCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  VibrationPath path(count);
  for (size_t i = 0; i + 1 < count; ++i) {
    const float decay = static_cast<float>(count - 1 - i) / static_cast<float>(count - 1);
    path[i] = punch * (decay * (i % 2 == 0 ? 1.f : -elasticity));
  }
  return path;
}

Vec3 SampleVibration(const VibrationPath& path, float t) {
  if (path.empty()) return {};
  t = std::clamp(t, 0.f, 1.f);
  // With 4 points, t = 0.375 scales to 1.5, halfway from path[0] to path[1]. At t = 1 the index is
  // held at the last point and within reaches 1.
  const float scaled = t * static_cast<float>(path.size());
  const auto index = std::min(static_cast<size_t>(scaled), path.size() - 1);
  const float within = std::min(scaled - static_cast<float>(index), 1.f);
  const Vec3 from = index == 0 ? Vec3() : path[index - 1];
  return Lerp(from, path[index], within);
}

}  // namespace gf
