/*
 * Draws numbers from one 64-bit Mersenne Twister, so results after Seed depend on the order and
 * kind of calls.
 */
#include "engine/core/random.h"

#include <cmath>

namespace gf {

Random::Random() : engine_(std::random_device{}()) {}
Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) { engine_.seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both bounds, hence max - 1.
  std::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(engine_);
}

float Random::Range(float min, float max) {
  // Written negated so that a NaN bound also returns min; this path consumes no draw.
  if (!(max > min)) return min;
  // 24 bits of a draw mapped onto [0, 1] inclusive, so both ends are reachable.
  const auto bits = static_cast<uint32_t>(engine_() >> 40);
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return std::fma(max - min, t, min);
}

double Random::Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace gf
