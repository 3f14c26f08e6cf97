/*
 * Checks the text made from amounts: whole numbers below a thousand, a two-decimal mantissa with a
 * name above, and the scientific form once the names run out. Tables compare English and German
 * output side by side, so a mark or separator that ignores the culture shows up at once. The last
 * tests go through the current culture, which is shared state and is restored, and through the
 * plain formatters with doubles too large for 64-bit integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/economy/big_value.h"
#include "game/economy/number_format.h"

namespace gf {
namespace {

BigValue Fields(double coreValue, int64_t coreExponent) { return BigValue::FromFields(coreValue, coreExponent); }

// The decimal mark comes first and the group separator second, the reverse of the English pair.
NumberCulture German() { return NumberCulture{",", "."}; }
// A separator of more than one byte (U+202F, narrow no-break space).
NumberCulture French() { return NumberCulture{",", "\u202F"}; }

// One amount with its expected text in both cultures; which method produces the text is up to the
// test that uses the table.
struct Case {
  BigValue value;
  const char* english;
  const char* german;
};

TEST(ValueString, ShowsWholeNumbersBelowAThousandAndNamedMagnitudesAbove) {
  const Case cases[] = {
      {BigValue(0), "0", "0"},
      {BigValue(999), "999", "999"},
      {BigValue(1000), "1.00K", "1,00K"},
      {BigValue(1.234567e6), "1.23M", "1,23M"},
      {BigValue(2.5e15), "2.50Qt", "2,50Qt"},
      {Fields(1, 309), "1.00Ducn", "1,00Ducn"},
      {BigValue(-995), "-995", "-995"},
      {BigValue(-5000), "-5,000", "-5.000"},
      {BigValue(-1234567.4), "-1,234,567", "-1.234.567"},
      {BigValue(999.6), "1,000", "1.000"},  // rounding to whole numbers may reach a thousand
      {BigValue(12.4), "12", "12"},
      {BigValue(0.25), "0", "0"},
      {BigValue(-0.4), "0", "0"},  // no minus on a zero
      {BigValue(2.5), "3", "3"},   // halves round away from zero
      {BigValue(-2.5), "-3", "-3"},
      {BigValue(999999), "1000.00K", "1000,00K"},  // two-decimal rounding does not carry into the next name
      {Fields(1.005, 3), "1.00K", "1,00K"},        // 1.005 is really 1.00499999999999989...
      {Fields(1.125, 6), "1.13M", "1,13M"},        // an exact half rounds up
      {Fields(12.3456, 36), "12.35Und", "12,35Und"},
      {Fields(5, 2), "5", "5"},             // exponents 1 and 2 show the mantissa alone
      {Fields(5e6, -3), "5,000", "5.000"},  // below -2 (hand-made only) the amount itself
      {Fields(std::nan(""), 0), "NaN", "NaN"},
      {BigValue(std::numeric_limits<double>::infinity()), "\u221ENvn", "\u221ENvn"},
  };
  for (const Case& c : cases) {
    // The expected text doubles as the failure message, since it is what tells the rows apart.
    EXPECT_EQ(c.value.ValueString(NumberCulture::English()), c.english) << c.english;
    EXPECT_EQ(c.value.ValueString(German()), c.german) << c.german;
  }
  // The separator takes three bytes in UTF-8 and must go in whole: seven digits need it twice,
  // after the 1 and after the 234.
  EXPECT_EQ(BigValue(-1234567).ValueString(French()), "-1\u202F234\u202F567");
  EXPECT_EQ(Fields(7.5, 3).ValueString(French()), "7,50K");
}

TEST(ValueString, WritesAmountsPastTheLastNameInScientificForm) {
  // The last name starts at exponent 309 and covers 310 and 311, so 312 is the first exponent
  // written as a number.
  EXPECT_EQ(Fields(1, 312).ValueString(NumberCulture::English()), "1.00e312");
  EXPECT_EQ(Fields(2.5, 315).ValueString(NumberCulture::English()), "2.50e315");
  EXPECT_EQ(Fields(4.25, 600).ValueString(NumberCulture::English()), "4.25e600") << "not 292 digits and a name";
  EXPECT_EQ(Fields(4, 310).ValueString(NumberCulture::English()), "4.00Ducn") << "310 and 311 still have a row";
  EXPECT_EQ(BigValue::MaxValue().ValueString(NumberCulture::English()), "1.00e9223372036854775807");
}

TEST(ValueString, DecimalFormKeepsTwoDecimalsForSmallAmounts) {
  // Unlike the whole-number form, -5000 gets decimals and no group separator here. 0.125 is an
  // exact half in binary and rounds up to 0.13, and -0.001 loses its minus once it rounds to zero.
  const Case cases[] = {
      {BigValue(12.5), "12.50", "12,50"}, {BigValue(0.125), "0.13", "0,13"},  {BigValue(99.999), "100.00", "100,00"},
      {BigValue(150), "150", "150"},      {BigValue(1500), "1.50K", "1,50K"}, {BigValue(-5000), "-5000.00", "-5000,00"},
      {BigValue(-0.001), "0.00", "0,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ValueStringDecimal(NumberCulture::English()), c.english) << c.english;
    EXPECT_EQ(c.value.ValueStringDecimal(German()), c.german) << c.german;
  }
}

TEST(ValueString, FollowsTheCurrentCulture) {
  // Puts English back on every way out of the test, because the other tests that pass no culture
  // would otherwise print German marks.
  struct Restore {
    ~Restore() { SetCurrentNumberCulture(NumberCulture::English()); }
  } restore;
  EXPECT_EQ(BigValue(-5000).ValueString(), "-5,000") << "English until told otherwise";
  SetCurrentNumberCulture(German());
  EXPECT_EQ(BigValue(-5000).ValueString(), "-5.000");
  EXPECT_EQ(BigValue(1500).ValueString(), "1,50K");
  EXPECT_EQ(BigValue(12.5).ValueStringDecimal(), "12,50");
  EXPECT_EQ(FormatWholeNumber(1234567), "1.234.567");
}

TEST(NumberFormat, FormatsAmountsBeyondSixtyFourBits) {
  const NumberCulture english = NumberCulture::English();
  EXPECT_EQ(FormatWholeNumber(1e20, english), "100,000,000,000,000,000,000");
  EXPECT_EQ(FormatWholeNumber(-1e20, english), "-100,000,000,000,000,000,000");
  EXPECT_EQ(FormatTwoDecimals(1e20, english), "100000000000000000000.00");
  EXPECT_EQ(FormatTwoDecimals(1e17, english), "100000000000000000.00");
  // A double has 53 bits of precision, so this literal is already rounded to 2^64 before the call,
  // which is why the text ends in 616.
  EXPECT_EQ(FormatWholeNumber(18446744073709551615.0, english), "18,446,744,073,709,551,616");
  EXPECT_EQ(FormatTwoDecimals(-std::numeric_limits<double>::infinity(), english), "-\u221E");
  // Far below half a cent, so it comes out as a plain zero with no exponent.
  EXPECT_EQ(FormatTwoDecimals(1e-300, english), "0.00");
}

}  // namespace
}  // namespace gf
