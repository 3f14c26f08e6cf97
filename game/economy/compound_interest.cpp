/*
 * Evaluates a compound-growth curve in closed form: the start value times the growth factor raised
 * to the number of compounding steps. The uint64_t form runs the double one and clamps its result.
 * IncrementalCost feeds whole levels in as the things, and Test logs the resulting curve.
 */
#include "game/economy/compound_interest.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace gf {

double CompoundInterest::Calculate(const CompoundInterestData& data, double things) {
  return data.startValue * std::pow(data.Body(), data.timesPerThing * things);
}

double CompoundInterest::Calculate(double startValue, double interestRate, int timesPerThing, double things,
                                   double interestFloor) {
  return std::pow(interestRate / timesPerThing + interestFloor, timesPerThing * things) * startValue;
}

uint64_t CompoundInterest::Calculate(uint64_t startValue, double interestRate, int timesPerThing, double things,
                                     double interestFloor) {
  const double result = Calculate(static_cast<double>(startValue), interestRate, timesPerThing, things, interestFloor);
  if (!(result > 0)) return 0;  // negative, zero or NaN
  // The bound is 2^64, which a double holds exactly, unlike UINT64_MAX. Anything below it fits the
  // cast, which drops the fraction: 2.9 becomes 2.
  if (result >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(result);
}

// Level 0 costs startValue itself, since the power is then 0.
double IncrementalCost::GetCost(int level) const { return CompoundInterest::Calculate(cost, level); }

void IncrementalCost::Test() const {
  log::Info("testing " + name + " cost");
  double sum = 0;
  double previous = 0;
  for (int level = 0; level <= maxLevel; ++level) {
    const double levelCost = GetCost(level);
    sum += levelCost;
    log::Info("{:>10}:\t cost: {:>10}\t sum: {:>10}\t diff: {:>10}", level, levelCost, sum, levelCost - previous);
    previous = levelCost;
  }
}

}  // namespace gf
