#include "game/shop/roulette_walk.h"

#include <cmath>

namespace gf {

int RouletteTarget(int step, int chosen, int stepCount, int count) {
  // Wrapped in floats, as a designer's curve tool would: x - floor(x / count) * count.
  const float x = static_cast<float>(step + chosen - stepCount);
  const float length = static_cast<float>(count);
  const float wrapped = x - std::floor(x / length) * length;
  return static_cast<int>(wrapped);
}

std::vector<int> RouletteHighlights(int chosen, int stepCount, int count) {
  std::vector<int> targets;
  for (int step = 0; step < stepCount; ++step) targets.push_back(RouletteTarget(step, chosen, stepCount, count));
  return targets;
}

}  // namespace gf
