/*
 * Guards the table that maps powers of ten to short and long names, and the lookup into it. A
 * checksum covers the whole text, spot checks make a mismatch easier to place, and the lookup
 * tests cover rounding down to a row and the exception outside the range.
 */
#include "game/economy/exponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gf {
namespace {

// FNV-1a over "abbr|name\n" of every row in order.
uint64_t TableChecksum() {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const Exponent::ExponentName& row : Exponent::Exponents()) {
    // The separators are hashed too, so moving a letter from abbr to name changes the sum.
    const std::string line = std::string(row.abbr) + "|" + std::string(row.name) + "\n";
    for (const char byte : line) {
      // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
      // give another hash.
      hash ^= static_cast<unsigned char>(byte);
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

TEST(Exponent, TableHoldsEveryNameAsTheGameSpellsIt) {
  const auto& rows = Exponent::Exponents();
  ASSERT_EQ(rows.size(), 104u);
  // Taken from the designers' table; any misspelt, missing or reordered name changes it.
  EXPECT_EQ(TableChecksum(), 0x518bb9a9efd0f0b0ull);
  // Row n stands for 10^(3n), so the last row, 103, is 309, the same as ExponentMax.
  for (size_t index = 0; index < rows.size(); ++index) EXPECT_EQ(rows[index].digits, static_cast<int>(3 * index));
  EXPECT_EQ(rows[0].abbr, "");
  EXPECT_EQ(rows[0].name, "");
  EXPECT_EQ(rows[1].abbr, "K");
  EXPECT_EQ(rows[1].name, "Thousand");
  EXPECT_EQ(rows[5].abbr, "Qt");
  EXPECT_EQ(rows[63].abbr, "Dus");
  EXPECT_EQ(rows[63].name, "Duosexagintillio");
  EXPECT_EQ(rows[103].abbr, "Ducn");
  EXPECT_EQ(rows[103].name, "Duocentillion");
  EXPECT_EQ(Exponent::ExponentMax, 309);
}

TEST(Exponent, GetExponentNamesThePowerRoundedDownToItsRow) {
  struct Case {
    int power;
    std::string_view abbr;
  };
  // The row is power / 3 rounded down: 4 and 5 both give row 1, and 186 gives row 62.
  const Case cases[] = {{0, ""}, {2, ""}, {3, "K"}, {4, "K"}, {5, "K"}, {6, "M"}, {186, "Uns"}, {309, "Ducn"}};
  for (const Case& c : cases) EXPECT_EQ(Exponent::GetExponent(c.power).abbr, c.abbr) << c.power;
  // Comparing addresses shows that the lookup returns the table's own row, not a copy.
  EXPECT_EQ(&Exponent::GetExponent(309), &Exponent::Exponents()[103]);
}

TEST(Exponent, GetExponentOutsideTheTableFails) {
  // Plain integer division would map 310 to row 103 and -1 to row 0, so the range has to be
  // checked on the power itself.
  for (const int power : {310, -1, 312, INT32_MIN}) {
    try {
      Exponent::GetExponent(power);
      ADD_FAILURE() << power << " did not fail";
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(std::string(error.what()),
                "Trying to access out-of-bounds exponent name! (Exponent = " + std::to_string(power));
    }
  }
}

}  // namespace
}  // namespace gf
