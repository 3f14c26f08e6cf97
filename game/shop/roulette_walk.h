#pragma once

#include <vector>

namespace gf {

// The candidate the roulette highlights at step (0 ... stepCount - 1) when it will stop on chosen among count
// candidates: (step + chosen - stepCount) wrapped into 0 ... count - 1. The highlights visit consecutive
// candidates, wrapping around, and the last one lands just before the chosen one. count must be at least 1.
int RouletteTarget(int step, int chosen, int stepCount, int count);

// Every highlight of one run, in order.
std::vector<int> RouletteHighlights(int chosen, int stepCount, int count);

}  // namespace gf
