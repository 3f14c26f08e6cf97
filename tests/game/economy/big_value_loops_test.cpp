// The quick inline forms of normalising, multiplying, dividing and comparing must leave exactly what the
// step-by-step loops leave: the same bits, the same step count, the same "Safety triggered!" lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/economy/big_value.h"
#include "game/economy/big_value_reference.h"

namespace gf {
namespace {

using reference::SameBits;

// Mantissas that steer the loops down different branches: both zeros, tiny and huge sizes,
// negatives, infinities and NaNs. Negatives matter because they count as below 1, so a positive
// exponent is worked down to 0 however large their size.
std::vector<double> InterestingMantissas() {
  std::vector<double> mantissas = {0.0,
                                   -0.0,
                                   1e-300,
                                   0.0001,
                                   0.001,
                                   0.0015,
                                   0.5,
                                   1,
                                   2.5,
                                   9.99,
                                   10,
                                   50,
                                   99.5,
                                   100,
                                   123.456,
                                   500,
                                   999,
                                   999.9995,
                                   1000,
                                   1500,
                                   999998,
                                   999999,
                                   1e6,
                                   2.5e9,
                                   1e20,
                                   1e150,
                                   1e300,
                                   -0.25,
                                   -1,
                                   -995,
                                   -5000,
                                   -1e9,
                                   -1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::nan(""),
                                   -std::nan("")};
  // Both sides of every threshold the loops and the quick forms test.
  for (const double edge : {0.001, 1.0, 10.0, 100.0, 1000.0, 999999.0}) {
    mantissas.push_back(std::nextafter(edge, 0.0));
    // The target 2e6 lies above the largest edge, so this is the next double upwards, as the line
    // before gives the next one downwards.
    mantissas.push_back(std::nextafter(edge, 2e6));
  }
  return mantissas;
}

// Exponents on and off the multiples of 3, around the cap and at the ends of the integer range. A
// zero at 297 takes 99 steps to reach exponent 0 and one at 300 takes 100. INT64_MIN leaves
// remainder -2, so lowering it wraps to INT64_MAX and then stops at INT64_MAX - 1, a multiple of
// 3.
std::vector<int64_t> InterestingExponents() {
  return {0,  1,  2,  3,  4,  5,   6,    9,         150,           297,           300,       303,          600,
          -1, -2, -3, -4, -6, -99, -150, INT64_MAX, INT64_MAX - 1, INT64_MAX - 2, INT64_MIN, INT64_MIN + 1};
}

std::vector<BigValue> Operands() {
  std::vector<BigValue> operands;
  for (const double mantissa : InterestingMantissas())
    for (const int64_t exponent : InterestingExponents()) operands.push_back(BigValue::FromFields(mantissa, exponent));
  // And the values arithmetic actually meets: normal form over a wide range.
  std::mt19937_64 random(3);
  // Mantissas from 1 up to 1000 with exponents 0, 3, ... 357 are already in normal form. The fixed
  // seed repeats the same operands on each run with the same library, so a failure can be
  // reproduced.
  std::uniform_real_distribution<double> mantissas(1, 1000);
  for (int i = 0; i < 300; ++i)
    operands.push_back(BigValue::FromFields(mantissas(random), 3 * static_cast<int64_t>(random() % 120)));
  return operands;
}

std::string Describe(const BigValue& value) {
  return std::to_string(value.coreValue) + "e" + std::to_string(value.coreExponent);
}

// The step counter is shared by all BigValues, so it must still hold the count of the operation
// that made the actual value. That works because the reference computes on plain fields and never
// touches the counter. An ASSERT here leaves only this helper, so the calling loop goes on to its
// next case.
void ExpectSame(const BigValue& actual, const reference::Result& expected, const std::string& what) {
  ASSERT_TRUE(SameBits(actual.coreValue, expected.coreValue))
      << what << ": " << actual.coreValue << " instead of " << expected.coreValue;
  ASSERT_EQ(actual.coreExponent, expected.coreExponent) << what;
  ASSERT_EQ(BigValue::Safety(), expected.steps) << what;
}

TEST(BigValueLoops, SettingTheValueNormalisesStepByStep) {
  log::Capture capture;
  size_t capped = 0;
  for (const double mantissa : InterestingMantissas()) {
    for (const int64_t exponent : InterestingExponents()) {
      // The 7 is a mantissa that Normalize must replace completely. The reference never sees it,
      // so any trace of it in the result fails the comparison.
      BigValue value = BigValue::FromFields(7, exponent);
      value.Normalize(mantissa);
      const reference::Result expected = reference::Normalize(mantissa, exponent);
      ExpectSame(value, expected, std::to_string(mantissa) + " at " + std::to_string(exponent));
      capped += expected.steps >= 100 ? 1 : 0;
    }
  }
  // Without a capped case the next check would compare zero with zero. Infinity guarantees some,
  // since dividing it leaves it infinite until the cap.
  EXPECT_GT(capped, 0u) << "the table reaches the cap";
  EXPECT_EQ(capture.Count("Safety triggered!"), capped) << "one line per capped normalisation";
}

TEST(BigValueLoops, MultiplyingAndDividingNormaliseStepByStep) {
  const std::vector<BigValue> operands = Operands();
  std::mt19937_64 random(5);
  // Random pairs stand in for the full table of pairs, which runs to over two million.
  for (int i = 0; i < 60000; ++i) {
    const BigValue& a = operands[random() % operands.size()];
    const BigValue& b = operands[random() % operands.size()];
    // The expected count is that of the final normalising alone. For (50, 1) * (1, 0),
    // regenerating takes one step to (500, 0) and normalising then takes none, so the counter must
    // read 0.
    ExpectSame(a * b, reference::Multiply(a, b), Describe(a) + " * " + Describe(b));
    ExpectSame(a / b, reference::Divide(a, b), Describe(a) + " / " + Describe(b));
  }
}

TEST(BigValueLoops, ComparingCountsTheLastDivisionLoop) {
  const std::vector<BigValue> operands = Operands();
  std::mt19937_64 random(9);
  for (int i = 0; i < 60000; ++i) {
    const BigValue& a = operands[random() % operands.size()];
    const BigValue& b = operands[random() % operands.size()];
    for (const bool greater : {false, true}) {
      const reference::Comparison expected = reference::Compare(a, b, greater);
      // The 42 marks an untouched counter and lies below the cap, so setting it logs nothing.
      // Equal exponents must leave it alone. Otherwise the right operand's divisions replace it:
      // (50, 1) < (600, 0) divides 600 twice, so the counter reads 2.
      BigValue::SetSafety(42);
      const bool actual = greater ? a > b : a < b;
      const std::string what = Describe(a) + (greater ? " > " : " < ") + Describe(b);
      ASSERT_EQ(actual, expected.result) << what;
      ASSERT_EQ(BigValue::Safety(), expected.counted ? expected.steps : 42) << what;
    }
  }
}

}  // namespace
}  // namespace gf
