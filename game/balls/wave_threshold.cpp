/*
 * Works out the score a wave must reach: a growth factor that rises with the square of the wave,
 * applied to the board's earnings, unless a hand-set entry covers the wave.
 */
#include "game/balls/wave_threshold.h"

namespace gf {

float ThresholdFactor(float base, float increment, int wave) {
  // The division is done in float, so wave 5 gives 0.5 rather than 0; with base 1 and increment 2
  // the factor is 1 + 2 x 0.25 = 1.5.
  const float tenths = static_cast<float>(wave) / 10.f;
  return base + increment * (tenths * tenths);
}

int64_t ComputeThreshold(BigValue boardEarnings, float factor, int wave, int minWave, int minThreshold) {
  // An empty board still asks for something: its earnings count as 1.
  if (boardEarnings < BigValue(1.0)) boardEarnings = BigValue(1.0);
  boardEarnings.MultiplyValue(BigValue(static_cast<double>(factor)));
  const int64_t threshold = boardEarnings.ToLong();
  if (wave >= minWave && threshold < minThreshold) return minThreshold;
  return threshold;
}

int64_t ThresholdInForce(std::span<const int> predefined, int wave, int64_t computed) {
  // The lower bound keeps wave 0 from indexing before the first entry. With three entries, wave 3
  // reads index 2 and wave 4 gets the computed value.
  if (wave >= 1 && static_cast<size_t>(wave) <= predefined.size()) return predefined[static_cast<size_t>(wave) - 1];
  return computed;
}

}  // namespace gf
