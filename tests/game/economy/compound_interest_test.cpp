/*
 * Pins down compound growth: a start value multiplied by a per-step body, raised to the number of
 * compounding steps. The record form, the loose-argument form and the saturating unsigned form are
 * checked against hand-computed results. IncrementalCost follows the same curve and logs it as a
 * table.
 */
#include "game/economy/compound_interest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace gf {
namespace {

TEST(CompoundInterest, DefaultsDoubleEveryThing) {
  const CompoundInterestData defaults;
  // The default body is 2, and powers of two are exact in a double, so exact equality is fair
  // here.
  for (int things = 0; things <= 20; ++things)
    EXPECT_EQ(CompoundInterest::Calculate(defaults, things), std::ldexp(1.0, things)) << things;
  const IncrementalCost cost;
  EXPECT_EQ(cost.GetCost(0), 1);
  EXPECT_EQ(cost.GetCost(10), 1024);
  EXPECT_EQ(cost.maxLevel, 25);
}

TEST(CompoundInterest, CompoundsSeveralTimesPerThing) {
  CompoundInterestData monthly;
  monthly.startValue = 100;
  monthly.interestRate = 0.12;
  monthly.timesPerThing = 12;
  // The rate is split over the compoundings: 1 + 0.12 / 12 = 1.01, and two things make 24 steps.
  EXPECT_DOUBLE_EQ(monthly.Body(), 1.01);
  EXPECT_NEAR(CompoundInterest::Calculate(monthly, 2), 100 * std::pow(1.01, 24), 1e-9);
  EXPECT_NEAR(CompoundInterest::Calculate(100.0, 0.12, 12, 2, 1), 100 * std::pow(1.01, 24), 1e-9);
}

TEST(CompoundInterest, TheFloorReplacesTheOne) {
  AdvCompoundInterestData floored;
  EXPECT_EQ(floored.Body(), CompoundInterestData{}.Body()) << "a floor of 1 is the base record";
  floored.interestFloor = 0.5;
  EXPECT_EQ(floored.Body(), 1.5);
  // Calling through the base reference must still use the derived body: (0.5 + 1)^2 = 2.25, where
  // the base body would give 4.
  const CompoundInterestData& asBase = floored;
  EXPECT_EQ(CompoundInterest::Calculate(asBase, 2), 2.25) << "the record's own body is used";
  EXPECT_EQ(CompoundInterest::Calculate(4.0, 1, 1, 2, 0.5), 9);
}

TEST(CompoundInterest, UnsignedFormSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(CompoundInterest::Calculate(uint64_t{100}, 1, 1, 3, 1), 800u);
  EXPECT_EQ(CompoundInterest::Calculate(uint64_t{3}, 0.5, 2, 1, 1), 4u) << "3 x 1.25^2 = 4.6875, truncated";
  // 2^70 does not fit in 64 bits, so the result is clamped to the maximum.
  EXPECT_EQ(CompoundInterest::Calculate(uint64_t{1}, 1, 1, 70, 1), std::numeric_limits<uint64_t>::max());
  // The floor of -3 gives a body of -2, and 100 x (-2)^3 = -800 is clamped to 0.
  EXPECT_EQ(CompoundInterest::Calculate(uint64_t{100}, 1, 1, 3, -3), 0u) << "a negative result";
  EXPECT_EQ(CompoundInterest::Calculate(uint64_t{100}, std::nan(""), 1, 1, 1), 0u) << "not a number";
}

TEST(IncrementalCost, TestWritesTheCostTable) {
  IncrementalCost cost;
  cost.name = "shape";
  cost.maxLevel = 10;
  log::Capture capture;
  cost.Test();
  const auto lines = capture.Lines();
  // One heading plus levels 0 to 10, so maxLevel itself is printed.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].text, "testing shape cost");
  EXPECT_EQ(lines[0].level, log::Level::Info);
  EXPECT_EQ(lines[1].text, "         0:\t cost:          1\t sum:          1\t diff:          1");
  EXPECT_EQ(lines[2].text, "         1:\t cost:          2\t sum:          3\t diff:          1");
  // diff is the step from the previous level, 1024 - 512; sum runs from level 0, 2^11 - 1.
  EXPECT_EQ(lines[11].text, "        10:\t cost:       1024\t sum:       2047\t diff:        512");
}

}  // namespace
}  // namespace gf
