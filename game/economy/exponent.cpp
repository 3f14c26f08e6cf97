/*
 * Holds the fixed table that turns a power of ten into its short and long names. Exponents() hands
 * out the whole table for callers that work out the row themselves, as BigValue::ValueString does,
 * while GetExponent checks its argument and picks the row. Both rest on one rule, that row k
 * stands for 10^(3k). The static_asserts prove it at compile time, so a lookup is a division
 * instead of a search.
 */
#include "game/economy/exponent.h"

#include <stdexcept>
#include <string>

namespace gf {

namespace {

// The spellings are the game's own (row 63 really is "Duosexagintillio"); the short names follow no rule.
constexpr std::array<Exponent::ExponentName, Exponent::kRowCount> kExponents = {{
    {0, "", ""},
    {3, "K", "Thousand"},
    {6, "M", "Million"},
    {9, "B", "Billion"},
    {12, "T", "Trillion"},
    {15, "Qt", "Quadrillion"},
    {18, "Qn", "Quintillion"},
    {21, "Sx", "Sextillion"},
    {24, "Sp", "Septillion"},
    {27, "Oc", "Octillion"},
    {30, "No", "Nonillion"},
    {33, "Dc", "Decillion"},
    {36, "Und", "Undecillion"},
    {39, "Dud", "Duodecillion"},
    {42, "Trd", "Tredecillion"},
    {45, "Qtd", "Quattuordecillion"},
    {48, "Qnd", "Quindecillion"},
    {51, "Sxd", "Sexdecillion"},
    {54, "Spd", "Septendecillion"},
    {57, "Ocd", "Octodecillion"},
    {60, "Nod", "Novendecillion"},
    {63, "Vig", "Vigintillion"},
    {66, "Unv", "Unvigintillion"},
    {69, "Duv", "Duovigintillion"},
    {72, "Trv", "Trevigintillion"},
    {75, "Qtv", "Quattuorvigintillion"},
    {78, "Qnv", "Quinquavigintillion"},
    {81, "Sxv", "Sexvigintillion"},
    {84, "Spv", "Septemvigintillion"},
    {87, "Ocv", "Octovigintillion"},
    {90, "Nov", "Novemvigintillion"},
    {93, "Trg", "Trigintillion"},
    {96, "Unt", "Untrigintillion"},
    {99, "Dut", "Duotrigintillion"},
    {102, "Trt", "Tretrigintillion"},
    {105, "Qtt", "Quattuortrigintillion"},
    {108, "Qnt", "Quinquatrigintillion"},
    {111, "Sxt", "Sextrigintillion"},
    {114, "Spt", "Septentrigintillion"},
    {117, "Oct", "Octotrigintillion"},
    {120, "Nvt", "Noventrigintillion"},
    {123, "Qug", "Quadragintillion"},
    {126, "Unq", "Unquadragintillion"},
    {129, "Duq", "Duoquadragintillion"},
    {132, "Trq", "Trequadragintillion"},
    {135, "Qtq", "Quattuorquadragintillion"},
    {138, "Qnq", "Quinquaquadragintillion"},
    {141, "Sxq", "Sexquadragintillion"},
    {144, "Spq", "Septenquadragintillion"},
    {147, "Ocq", "Octoquadragintillion"},
    {150, "Nvq", "Novenquadragintillion"},
    {153, "Qng", "Quinquagintillion"},
    {156, "Unu", "Unquinquagintillion"},
    {159, "Duu", "Duoquinquagintillion"},
    {162, "Tru", "Trequinquagintillion"},
    {165, "Qtu", "Quattuorquinquagintillion"},
    {168, "Qnu", "Quinquaquinquagintillion"},
    {171, "Sxu", "Sexquinquagintillion"},
    {174, "Spu", "Septenquinquagintillion"},
    {177, "Ocu", "Octoquinquagintillion"},
    {180, "Nvu", "Novenquinquagintillion"},
    {183, "Sxg", "Sexagintillion"},
    {186, "Uns", "Unsexagintillion"},
    {189, "Dus", "Duosexagintillio"},
    {192, "Trs", "Tresexagintillion"},
    {195, "Qts", "Quattuorsexagintillion"},
    {198, "Qns", "Quinquasexagintillion"},
    {201, "Sxs", "Sexsexagintillion"},
    {204, "Sps", "Septensexagintillion"},
    {207, "Ocs", "Octosexagintillion"},
    {210, "Nvs", "Novensexagintillion"},
    {213, "Seg", "Septuagintillion"},
    {216, "Unp", "Unseptuagintillion"},
    {219, "Dup", "Duoseptuagintillion"},
    {222, "Trp", "Treseptuagintillion"},
    {225, "Qtp", "Quattuorseptuagintillion"},
    {228, "Qnp", "Quinquaseptuagintillion"},
    {231, "Sxp", "Sexseptuagintillion"},
    {234, "Spp", "Septenseptuagintillion"},
    {237, "Ocp", "Octoseptuagintillion"},
    {240, "Nvp", "Novenseptuagintillion"},
    {243, "Ocg", "Octogintillion"},
    {246, "Uno", "Unoctogintillion"},
    {249, "Duo", "Duooctogintillion"},
    {252, "Tro", "Treoctogintillion"},
    {255, "Qto", "Quattuoroctogintillion"},
    {258, "Qno", "Quinquaoctogintillion"},
    {261, "Sxo", "Sexoctogintillion"},
    {264, "Spo", "Septenoctogintillion"},
    {267, "Oco", "Octooctogintillion"},
    {270, "Nvo", "Novenoctogintillion"},
    {273, "Nog", "Nonagintillion"},
    {276, "Unn", "Unnonagintillion"},
    {279, "Dun", "Duononagintillion"},
    {282, "Trn", "Trenonagintillion"},
    {285, "Qtn", "Quattuornonagintillion"},
    {288, "Qnn", "Quinquanonagintillion"},
    {291, "Sxn", "Sexnonagintillion"},
    {294, "Spn", "Septennonagintillion"},
    {297, "Ocn", "Octononagintillion"},
    {300, "Nvn", "Novennonagintillion"},
    {303, "Cen", "Centillion"},
    {306, "Uncn", "Uncentillion"},
    {309, "Ducn", "Duocentillion"},
}};

// Catches a table that is too short: kRowCount fixes the array size, so with a row missing the
// list would still compile and leave a zeroed last row, whose digits are 0 and not 309. A row too
// many is already a compile error.
static_assert(kExponents.back().digits == Exponent::ExponentMax);

// Checks that digits runs 0, 3, 6 and so on without a gap, duplicate or swap, which is what lets i
// / 3 serve as an index. Row 21, for example, must hold 63. The spellings are not compared, so
// edits to them need checking by hand.
constexpr bool EveryRowNamesItsPower() {
  for (size_t row = 0; row < kExponents.size(); ++row)
    if (kExponents[row].digits != static_cast<int>(3 * row)) return false;
  return true;
}
static_assert(EveryRowNamesItsPower());

}  // namespace

// Unlike GetExponent, this leaves the range check to the caller: ValueString compares its row with
// size() before indexing.
const std::array<Exponent::ExponentName, Exponent::kRowCount>& Exponent::Exponents() { return kExponents; }

const Exponent::ExponentName& Exponent::GetExponent(int i) {
  // Both bounds must be tested before the division. It truncates toward zero, so -1 and -2 would
  // land on row 0, and 310 and 311 on row 103, all looking valid; 312 would index row 104, one
  // past the end.
  if (i < 0 || i > ExponentMax)
    throw std::out_of_range("Trying to access out-of-bounds exponent name! (Exponent = " + std::to_string(i));
  // 5 / 3 is 1, the "K" row, and 309 / 3 is 103, the last one.
  return kExponents[static_cast<size_t>(i / 3)];
}

}  // namespace gf
