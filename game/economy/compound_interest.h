#pragma once

#include <cstdint>
#include <string>

namespace gf {

// Parameters of a compound-growth curve: a start value growing by interestRate per thing, compounded
// timesPerThing times per thing. For configuring and checking growth curves; the game's own prices use their
// own formulas.
struct CompoundInterestData {
  double startValue = 1;
  double interestRate = 1;
  int timesPerThing = 1;

  virtual ~CompoundInterestData() = default;
  // The growth factor per compounding step: interestRate / timesPerThing + 1.
  virtual double Body() const { return interestRate / timesPerThing + 1; }
};

// The same with a configurable floor in place of the 1.
struct AdvCompoundInterestData : CompoundInterestData {
  double interestFloor = 1;

  // interestFloor + interestRate / timesPerThing.
  double Body() const override { return interestFloor + interestRate / timesPerThing; }
};

// The start value picks the form: a double or a uint64_t (a plain int literal is ambiguous on purpose).
struct CompoundInterest {
  // data.startValue x data.Body() ^ (data.timesPerThing x things).
  static double Calculate(const CompoundInterestData& data, double things);
  // (interestRate / timesPerThing + interestFloor) ^ (timesPerThing x things) x startValue.
  static double Calculate(double startValue, double interestRate, int timesPerThing, double things,
                          double interestFloor);
  // The same computed in double precision; results outside the unsigned 64-bit range saturate to 0 or
  // UINT64_MAX (NaN gives 0) instead of converting into undefined behaviour.
  static uint64_t Calculate(uint64_t startValue, double interestRate, int timesPerThing, double things,
                            double interestFloor);
};

// The cost of each level of an upgrade on a compound-growth curve.
struct IncrementalCost {
  std::string name;
  CompoundInterestData cost;
  int maxLevel = 25;

  // CompoundInterest::Calculate(cost, level).
  double GetCost(int level) const;
  // Writes the curve to the information log: "testing <name> cost", then one line per level from 0 to
  // maxLevel with the level, its cost, the running sum and the difference to the previous level's cost
  // (level 0 against nothing, so its cost), each right-aligned in ten characters.
  void Test() const;
};

}  // namespace gf
