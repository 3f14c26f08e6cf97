/*
 * Checks how an amount is written in three notations and how one of them is picked. A table sends
 * each amount through ValueString with an explicit culture and notation, so nothing there depends
 * on shared settings. The second test covers the cycle, the stored words and the current notation,
 * which calls without arguments read. That setting is shared state, so the test puts it back when
 * it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/economy/big_value.h"
#include "game/economy/number_format.h"
#include "game/economy/number_notation.h"

namespace gf {
namespace {

BigValue Fields(double coreValue, int64_t coreExponent) { return BigValue::FromFields(coreValue, coreExponent); }

TEST(NumberNotation, ATableOfAmountsInEveryNotation) {
  struct Case {
    BigValue value;
    const char* names;
    const char* scientific;
    const char* engineering;
  };
  // Scientific keeps one digit before the mark, engineering an exponent that is a multiple of 3:
  // 123.456e9 gives 1.23e11 and 123.46e9. Rounding can lengthen the mantissa: 9.99999e5 would
  // round to 10.00e5, so it carries to 1.00e6.
  const Case cases[] = {
      {BigValue(0), "0", "0", "0"},
      {BigValue(999), "999", "999", "999"},  // below a thousand every notation writes the whole number
      {BigValue(999.6), "1,000", "1,000", "1,000"},
      {BigValue(-5000), "-5,000", "-5,000", "-5,000"},  // negatives stay at exponent 0
      {BigValue(1000), "1.00K", "1.00e3", "1.00e3"},
      {BigValue(1.5e7), "15.00M", "1.50e7", "15.00e6"},
      {BigValue(1.234567e6), "1.23M", "1.23e6", "1.23e6"},
      {BigValue(2.5e15), "2.50Qt", "2.50e15", "2.50e15"},
      {BigValue(123.456e9), "123.46B", "1.23e11", "123.46e9"},
      {BigValue(999999), "1000.00K", "1.00e6", "1.00e6"},  // only the exponent forms carry the rounding
      {BigValue(9.996e7), "99.96M", "1.00e8", "99.96e6"},
      {Fields(1, 309), "1.00Ducn", "1.00e309", "1.00e309"},
      {Fields(4, 310), "4.00Ducn", "4.00e310", "40.00e309"},
      // Past the last magnitude name the names fall back to the scientific form.
      {Fields(1, 312), "1.00e312", "1.00e312", "1.00e312"},
      {Fields(42.5, 598), "4.25e599", "4.25e599", "425.00e597"},  // a hand-made exponent off the multiples of 3
      {Fields(4.25, 600), "4.25e600", "4.25e600", "4.25e600"},
      {BigValue::MaxValue(), "1.00e9223372036854775807", "1.00e9223372036854775807", "10.00e9223372036854775806"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const NumberCulture english = NumberCulture::English();
    EXPECT_EQ(c.value.ValueString(english, NumberNotation::Names), c.names);
    EXPECT_EQ(c.value.ValueString(english, NumberNotation::Scientific), c.scientific);
    EXPECT_EQ(c.value.ValueString(english, NumberNotation::Engineering), c.engineering);
  }
  EXPECT_EQ(BigValue(1.5e7).ValueString(NumberCulture{",", "."}, NumberNotation::Scientific), "1,50e7")
      << "the culture's decimal mark";
}

TEST(NumberNotation, NamesCycleAndParseAndTheCurrentOneIsUsedByDefault) {
  EXPECT_EQ(NextNotation(NumberNotation::Names), NumberNotation::Scientific);
  EXPECT_EQ(NextNotation(NumberNotation::Scientific), NumberNotation::Engineering);
  EXPECT_EQ(NextNotation(NumberNotation::Engineering), NumberNotation::Names);
  // Each word written for a notation must read back as that same notation, or a saved choice would
  // be lost.
  for (NumberNotation notation : {NumberNotation::Names, NumberNotation::Scientific, NumberNotation::Engineering})
    EXPECT_EQ(ParseNotation(NotationName(notation)), notation);
  EXPECT_EQ(ParseNotation("Scientific"), std::nullopt) << "the stored words are exact";
  EXPECT_EQ(ParseNotation(""), std::nullopt);

  // The destructor runs however the test is left, so tests run later in the same process start
  // with names again.
  struct Restore {
    ~Restore() { SetCurrentNumberNotation(NumberNotation::Names); }
  } restore;
  EXPECT_EQ(BigValue(1.5e7).ValueString(), "15.00M");
  SetCurrentNumberNotation(NumberNotation::Engineering);
  EXPECT_EQ(BigValue(1.5e7).ValueString(), "15.00e6");
  // The decimal form follows the current notation for large amounts too; an amount as small as
  // 12.5 has no exponent to show and keeps its two decimals.
  EXPECT_EQ(BigValue(1.5e7).ValueStringDecimal(), "15.00e6");
  EXPECT_EQ(BigValue(12.5).ValueStringDecimal(), "12.50");
}

}  // namespace
}  // namespace gf
