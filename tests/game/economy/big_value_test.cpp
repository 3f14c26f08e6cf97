/*
 * Pins down the number type behind the economy: a double mantissa times a power of ten, kept in
 * normal form by arithmetic. Positive amounts from 1 up get a mantissa from 1 to below 1000 and an
 * exponent that is a multiple of 3, while smaller and negative amounts sit at exponent 0. The
 * tests go from conversion and worked sums to comparison, integer conversion, the capped step
 * loops and hashing. Many build values straight from fields, which skips normalising, to reach
 * states arithmetic would not leave. The step counter is shared, so it is read straight after the
 * operation it describes.
 */
#include "game/economy/big_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace gf {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

BigValue Fields(double coreValue, int64_t coreExponent) { return BigValue::FromFields(coreValue, coreExponent); }

// The mantissa may differ by a few units in the last place, since decimal scaling rounds, but the
// exponent must match exactly.
void ExpectFields(const BigValue& value, double coreValue, int64_t coreExponent, const std::string& what) {
  EXPECT_DOUBLE_EQ(value.coreValue, coreValue) << what;
  EXPECT_EQ(value.coreExponent, coreExponent) << what;
}

TEST(BigValue, ConvertsDoublesToNormalForm) {
  struct Case {
    double number;
    double coreValue;
    int64_t coreExponent;
  };
  // 123456789 is divided by 1000 twice, giving 123.456789 at exponent 6. Division happens only
  // from 1000 upwards, so -2.5e12 keeps its whole size in the mantissa, and 0.25 has no positive
  // exponent to take from.
  const Case cases[] = {
      {0, 0, 0},         {999, 999, 0},         {1000, 1, 3},         {2.5e6, 2.5, 6}, {0.25, 0.25, 0},
      {-5000, -5000, 0}, {-2.5e12, -2.5e12, 0}, {999999, 999.999, 3}, {1e18, 1, 18},   {123456789, 123.456789, 6},
  };
  for (const Case& c : cases) ExpectFields(BigValue(c.number), c.coreValue, c.coreExponent, std::to_string(c.number));
  EXPECT_EQ(BigValue(), BigValue(0)) << "the default value is the number 0";
  EXPECT_EQ(BigValue(7), BigValue(7.0)) << "integers convert through double";
}

TEST(BigValue, WorkedExamplesOfTheArithmetic) {
  struct Case {
    const char* what;
    BigValue result;
    double coreValue;
    int64_t coreExponent;
  };
  // The operation works on the fields first and the result is then normalised. 1.5 - 2 gives -0.5
  // at exponent 3, which is below 1 and becomes -500 at 0. Dividing (1, 0) by (1, 6) gives
  // exponent -6, which is raised to 0 by six divisions by ten.
  const Case cases[] = {
      {"(999, 0) + (2, 0)", Fields(999, 0) + Fields(2, 0), 1.001, 3},
      {"(1.5, 3) - (2, 3)", Fields(1.5, 3) - Fields(2, 3), -500, 0},
      {"(5, 0) - (1, 3)", Fields(5, 0) - Fields(1, 3), -995, 0},
      {"(2, 6) * (3, 3)", Fields(2, 6) * Fields(3, 3), 6, 9},
      {"(6, 9) / (2, 3)", Fields(6, 9) / Fields(2, 3), 3, 6},
      {"(1, 0) / (1, 6)", Fields(1, 0) / Fields(1, 6), 0.000001, 0},
      {"(500, 3) + (500, 3)", Fields(500, 3) + Fields(500, 3), 1, 6},
      {"(2, 3) * (0.25, 0)", Fields(2, 3) * Fields(0.25, 0), 500, 0},
      {"(1, 6) / (4, 0)", Fields(1, 6) / Fields(4, 0), 250, 3},
      {"(3, 3) / (2, 3)", Fields(3, 3) / Fields(2, 3), 1.5, 0},
      {"(1, 3) * (-2, 0)", Fields(1, 3) * Fields(-2, 0), -2000, 0},
  };
  for (const Case& c : cases) ExpectFields(c.result, c.coreValue, c.coreExponent, c.what);
}

TEST(BigValue, OperatorsLeaveTheirOperandsAlone) {
  const BigValue a = Fields(2, 6);
  const BigValue b = Fields(3, 3);
  (void)(a + b);
  (void)(a - b);
  (void)(a * b);
  (void)(a / b);
  EXPECT_EQ(a, Fields(2, 6));
  EXPECT_EQ(b, Fields(3, 3));
}

TEST(BigValue, ValueReadsTheMantissaAfterRegenerating) {
  BigValue thousands = Fields(1.5, 3);
  EXPECT_EQ(thousands.Value(), 1.5) << "the mantissa, not 1500";
  BigValue offGrid = Fields(15, 4);
  // Value regenerates the object in place, so reading it changes the stored fields: 15 at exponent
  // 4 becomes 150 at 3. The exponent check below relies on this call.
  EXPECT_EQ(offGrid.Value(), 150);
  EXPECT_EQ(offGrid.coreExponent, 3) << "Regenerate lowers to the multiple of 3 below";
  // The path is 5 at -4, 50 at -5, 500 at -6. Regenerate only ever lowers the exponent, and -6 is
  // the first multiple of 3 it meets.
  BigValue negativeExponent = Fields(5, -4);
  negativeExponent.Regenerate();
  ExpectFields(negativeExponent, 500, -6, "remainders keep the exponent's sign: -4 goes down to -6");
  BigValue copied;
  // 15 at exponent 2 takes two steps to 1500 at 0 and stays there. This path does not normalise,
  // so the mantissa may be 1000 or more.
  copied.SetValue(Fields(15, 2));
  ExpectFields(copied, 1500, 0, "SetValue copies, then regenerates");
}

TEST(BigValue, DividingByZeroLeavesTheDividend) {
  // Only the divisor's mantissa decides whether it is zero. With (0, 6) the exponent must be
  // ignored too, otherwise 9 would drop to 3.
  for (const BigValue& zero : {BigValue(0), Fields(0, 6), Fields(-0.0, 0)}) {
    EXPECT_EQ(Fields(6, 9) / zero, Fields(6, 9));
    EXPECT_EQ(Fields(-5000, 0) / zero, Fields(-5000, 0));
  }
}

TEST(BigValue, ComparesAcrossExponentsByScientificForm) {
  struct Case {
    BigValue a;
    BigValue b;
    bool less;
    bool greater;
  };
  // Equal exponents compare mantissas directly. Otherwise each mantissa of 10 or more is divided
  // down to one digit first: 999.9 at 3 becomes 9.999 at 5 and loses to 1 at 6. Negatives are not
  // divided, so -5000 keeps exponent 0 and is below 1 at 3.
  const Case cases[] = {
      {Fields(1, 3), Fields(999, 0), false, true},
      {Fields(999, 0), Fields(1, 3), true, false},
      {Fields(5, 3), Fields(5, 3), false, false},
      {Fields(999.9, 3), Fields(1, 6), true, false},
      {Fields(-5000, 0), Fields(1, 3), true, false},
      {Fields(0.5, 0), Fields(-0.5, 0), false, true},
      {Fields(1, 300), Fields(999, 297), false, true},
      {Fields(1, 0), BigValue::MaxValue(), true, false},
      // Off the grid of multiples of 3 the rule stays the scientific one: 50 x 10^1 and 6 x 10^2 both have
      // their one digit at 10^2, so the mantissas 5 and 6 decide...
      {Fields(50, 1), Fields(6, 2), true, false},
      // ...and a mantissa below 1 keeps its exponent, however small the number (100 "beats" 500).
      {Fields(0.0001, 6), Fields(500, 0), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a < c.b, c.less) << c.a.coreValue << "e" << c.a.coreExponent;
    EXPECT_EQ(c.a > c.b, c.greater) << c.a.coreValue << "e" << c.a.coreExponent;
  }
  EXPECT_TRUE(Fields(5, 3) >= Fields(5, 3));
  EXPECT_TRUE(Fields(5, 3) <= Fields(5, 3));
  EXPECT_FALSE(Fields(5, 3) == Fields(5000, 0)) << "equality compares the fields exactly";
  // Both sides reach 5 at exponent 3 in scientific form, so neither is smaller, yet their fields
  // differ. For such pairs a false <= does not mean that > holds.
  EXPECT_FALSE(Fields(5, 3) <= Fields(5000, 0)) << "neither below nor equal as fields";
}

TEST(BigValue, MinAndMaxFollowTheirComparisons) {
  const BigValue one = Fields(1, 3);
  const BigValue tied = Fields(10, 2);  // one digit at 10^3 as well, and mantissa 1 after scientific form
  EXPECT_FALSE(one < tied || one > tied);
  EXPECT_EQ(BigValue::Min(Fields(2, 3), Fields(999, 0)), Fields(999, 0));
  EXPECT_EQ(BigValue::Max(Fields(2, 3), Fields(999, 0)), Fields(2, 3));
  EXPECT_EQ(BigValue::Min(Fields(7, 3), Fields(7, 3)).coreValue, 7);
  // Not equal as fields and neither smaller: Min falls through to the second, Max too.
  EXPECT_EQ(BigValue::Min(one, tied), tied);
  // Min and Max both return the second argument on such a tie, so together they do not give back
  // both values, and swapping the arguments changes the result.
  EXPECT_EQ(BigValue::Max(one, tied), tied);
}

TEST(BigValue, ConvertsToIntegersTruncatingAndSaturating) {
  struct Case {
    BigValue value;
    int32_t asInt;
    int64_t asLong;
  };
  // ToInt and ToLong can differ well inside the int range. 2.147483647 at exponent 9 fits an int
  // exactly, but ToInt cuts the mantissa to 2 before scaling and gives 2000000000, while ToLong
  // scales first. NaN has no nearest integer and becomes 0 in both.
  const Case cases[] = {
      {Fields(1.5, 3), 1000, 1500},  // the int drops the mantissa's fraction before scaling
      {Fields(999.999, 6), 999000000, 999999000},
      {Fields(-995, 0), -995, -995},
      {Fields(0.75, 0), 0, 0},
      {Fields(2.147483647, 9), 2000000000, 2147483647},
      {Fields(3, 9), INT32_MAX, 3000000000},  // past the int range: saturates rather than wrapping
      {Fields(-3e9, 0), INT32_MIN, -3000000000},
      {Fields(5, 12), INT32_MAX, 5000000000000},
      {Fields(1, 21), INT32_MAX, INT64_MAX},  // past the long range too
      {Fields(-1e19, 0), INT32_MIN, INT64_MIN},
      {BigValue::MaxValue(), INT32_MAX, INT64_MAX},
      {Fields(std::nan(""), 3), 0, 0},
      {Fields(kInfinity, 0), INT32_MAX, INT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToInt(), c.asInt) << c.value.coreValue << "e" << c.value.coreExponent;
    EXPECT_EQ(c.value.ToLong(), c.asLong) << c.value.coreValue << "e" << c.value.coreExponent;
  }
  EXPECT_FLOAT_EQ(Fields(2.5, 6).ToFloat(), 2.5e6f);
}

TEST(BigValue, NormalisingStopsAfterOneHundredStepsAndSaysSo) {
  log::Capture capture;
  // 1e299 needs 99 divisions by 1000, which leave about 100 at exponent 297, one step short of the
  // cap.
  const BigValue below = BigValue(1e299);
  EXPECT_EQ(BigValue::Safety(), 99);
  EXPECT_EQ(below.coreExponent, 297);
  const BigValue atEdge = BigValue(1e300);
  EXPECT_EQ(BigValue::Safety(), 99) << "rounding leaves 999.99... after 99 divisions";
  EXPECT_EQ(atEdge.coreExponent, 297);
  EXPECT_EQ(capture.Count("Safety triggered!"), 0u);

  // One hundred divisions bring 1e301 to about 10 at exponent 300. Reaching the count of 100 is
  // what gets logged, even though the mantissa is already below 1000.
  const BigValue capped = BigValue(1e301);
  EXPECT_EQ(BigValue::Safety(), 100);
  EXPECT_EQ(capped.coreExponent, 300);
  EXPECT_NEAR(capped.coreValue, 10, 1e-12) << "numerically right, outside normal form";
  ASSERT_EQ(capture.Count("Safety triggered!"), 1u);
  EXPECT_EQ(capture.Lines().front().level, log::Level::Error);

  // Infinity divided by 1000 is still infinity, so only the cap ends the loop. The exponent 300 is
  // simply 100 steps of 3.
  const BigValue infinite = BigValue(kInfinity);
  EXPECT_EQ(infinite.coreValue, kInfinity);
  EXPECT_EQ(infinite.coreExponent, 300);
  EXPECT_EQ(capture.Count("Safety triggered!"), 2u);

  BigValue::SetSafety(250);
  EXPECT_EQ(capture.Count("Safety triggered!"), 3u) << "every setting at or past the cap is logged";
}

// The alignment scales the lower operand in one step, so nothing is rounded dozens of times on the way.
TEST(BigValue, AddingOrSubtractingNothingKeepsTheValue) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissas(1, 1000);
  for (int i = 0; i < 2000; ++i) {
    // Exponents run from 0 to 327, so some operands lie more than 100 steps of 3 away from the
    // zero they meet. The checks below compare fields exactly, so a single rounding in the
    // alignment would fail them.
    const BigValue x = Fields(mantissas(random), 3 * static_cast<int64_t>(random() % 110));
    ASSERT_EQ(x + BigValue(0), x) << x.coreValue << "e" << x.coreExponent;
    ASSERT_EQ(BigValue(0) + x, x) << x.coreValue << "e" << x.coreExponent;
    ASSERT_EQ(x - BigValue(0), x) << x.coreValue << "e" << x.coreExponent;
    ASSERT_EQ(x - x, BigValue(0)) << x.coreValue << "e" << x.coreExponent;
  }
}

TEST(BigValue, SumsAndDifferencesAreNumericallyRightAndNormal) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissas(1, 10);
  for (int i = 0; i < 5000; ++i) {
    const int exponentA = static_cast<int>(random() % 250);
    // The second exponent is 0 to 30 above the first, which covers operands that overlap fully as
    // well as ones too far apart to affect each other in a double.
    const int exponentB = exponentA + static_cast<int>(random() % 31);
    const double mantissaA = mantissas(random);
    const double mantissaB = mantissas(random);
    BigValue a = Fields(mantissaA, exponentA);
    // Moves the random exponent onto a multiple of 3 without changing the amount: 5 at exponent 7
    // becomes 50 at 6.
    a.Regenerate();
    BigValue b = Fields(mantissaB, exponentB);
    b.Regenerate();
    const long double exactA = mantissaA * std::pow(10.0L, exponentA);
    const long double exactB = mantissaB * std::pow(10.0L, exponentB);
    const BigValue sum = a + b;
    ASSERT_EQ(sum, b + a) << "addition commutes";
    const BigValue difference = b - a;
    // Rounding errors of a sum or difference are measured against the operands (cancellation is exact math).
    const long double scale = std::max(exactA, exactB);
    for (const auto& [result, exact] : {std::pair{sum, exactA + exactB}, std::pair{difference, exactB - exactA}}) {
      const long double shown = result.coreValue * std::pow(10.0L, result.coreExponent);
      // The bound is about four and a half times the spacing of doubles at 1, which leaves room
      // for a few roundings in aligning, adding and normalising.
      ASSERT_LT(std::fabs(shown - exact) / scale, 1e-15L)
          << mantissaA << "e" << exponentA << " and " << mantissaB << "e" << exponentB;
      if (exact < 1000) continue;  // small and negative amounts live at exponent 0
      ASSERT_GE(result.coreValue, 1);
      ASSERT_LT(result.coreValue, 1000);
      ASSERT_EQ(result.coreExponent % 3, 0);
    }
  }
}

TEST(BigValue, FarApartOperandsNeitherHitTheCapNorLoseTheLarger) {
  log::Capture capture;
  EXPECT_EQ(Fields(1, 300) + Fields(5, 0), Fields(1, 300)) << "the smaller is below the double's precision";
  EXPECT_EQ(Fields(5, 0) + Fields(1, 300), Fields(1, 300));
  EXPECT_EQ(Fields(7.5, 600) + Fields(999, 3), Fields(7.5, 600));
  EXPECT_EQ(Fields(1, 300) - Fields(5, 0), Fields(1, 300));
  // The count belongs to the subtraction just above, whose result is already in normal form and
  // needs no steps.
  EXPECT_EQ(BigValue::Safety(), 0);
  // A far larger subtrahend is taken in full: the negative result is the subtrahend's size.
  const BigValue negative = Fields(5, 0) - Fields(1, 300);
  EXPECT_EQ(negative.coreExponent, 0);
  EXPECT_NEAR(negative.coreValue / -1e300, 1, 1e-15);
  // Going from exponent 300 to 0 is 100 steps of 3, enough to reach the cap. This check fails if
  // the subtraction walks that distance through the counted loop.
  EXPECT_EQ(capture.Count("Safety triggered!"), 0u);
}

TEST(BigValue, CancellationToZeroIsTheZeroValue) {
  // The exponents lie on both sides of 300, where a zero lowered by 3 at a time meets the cap.
  // From 303 it would stop at exponent 3, so zero needs its exponent cleared separately to equal
  // BigValue(0).
  for (const int64_t exponent : {0, 3, 297, 300, 303, 330, 600}) {
    const BigValue x = Fields(123.25, exponent);
    EXPECT_EQ(x - x, BigValue(0)) << exponent;
    EXPECT_EQ(x + Fields(-123.25, exponent), BigValue(0)) << exponent;
  }
  // 999 is aligned to 0.999 at exponent 3, and 1 - 0.999 is not exact in binary. Scaling the
  // difference back up gives nearly 1, hence the tolerance.
  const BigValue small = Fields(1, 3) - Fields(999, 0);
  EXPECT_EQ(small.coreExponent, 0) << "a small difference lives at exponent 0";
  EXPECT_NEAR(small.coreValue, 1, 1e-12);
}

TEST(BigValue, NegativeResultsMoveToExponentZero) {
  // 2 - 3 gives -1 at exponent 6. Being below 1, it is scaled up by 1000 twice, to -1000 at 3 and
  // then -1000000 at 0.
  ExpectFields(Fields(2, 6) - Fields(3, 6), -1e6, 0, "one million short");
  ExpectFields(Fields(1, 3) - Fields(1, 6), -999000, 0, "a larger subtrahend");
  ExpectFields(Fields(-5000, 0) + Fields(2, 3), -3000, 0, "a negative balance paid down");
}

TEST(BigValue, PowMultipliesRepeatedly) {
  ExpectFields(BigValue::Pow(BigValue(2), 10), 1.024, 3, "2^10");
  ExpectFields(BigValue::Pow(BigValue(1000), 3), 1, 9, "1000^3");
  ExpectFields(BigValue::Pow(Fields(5, 3), 0), 1, 0, "anything^0");
  ExpectFields(BigValue::Pow(BigValue(10), -3), 0.001, 0, "10^-3");
  ExpectFields(BigValue::Pow(BigValue(7), 1), 7, 0, "7^1");
  const BigValue big = BigValue::Pow(BigValue(1.5), 400);  // 2.7e70, 399 multiplications
  EXPECT_EQ(big.coreExponent, 69);
  // Each of the 399 multiplications can round, so the result is held to a relative error. 2.7e70
  // is stored as about 27 at exponent 69.
  EXPECT_NEAR(big.coreValue * 1e69 / std::pow(1.5, 400), 1, 1e-12);
}

TEST(BigValue, EqualValuesHashAlike) {
  // The two zeros compare equal but differ in their sign bit, so a hash of the raw bits would
  // break the rule that equal keys hash alike.
  EXPECT_EQ(Fields(0.0, 0).GetHashCode(), Fields(-0.0, 0).GetHashCode());
  EXPECT_TRUE(Fields(0.0, 0).Equals(Fields(-0.0, 0)));
  EXPECT_NE(Fields(1, 3).GetHashCode(), Fields(1, 6).GetHashCode());
  // BigValue(1000) normalises to (1, 3) and duplicates the first entry, so two values remain.
  // Fields that hold the same amount in another form, such as (1000, 0), would count as a separate
  // key.
  std::unordered_set<BigValue> seen{Fields(1, 3), BigValue(1000), Fields(2, 3)};
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen.contains(BigValue(2000)));
}

}  // namespace
}  // namespace gf
