#pragma once

#include <optional>
#include <string_view>

namespace gf {

// How amounts of a thousand and more are written: with the game's magnitude names ("15.00M", the default),
// scientific ("1.50e7") or engineering, whose exponent is a multiple of 3 ("15.00e6"). Below a thousand every
// notation writes the whole number.
enum class NumberNotation { Names, Scientific, Engineering };

// "names", "scientific", "engineering": the preference's and the report's words.
std::string_view NotationName(NumberNotation notation);
// The notation of one of those words; none for anything else.
std::optional<NumberNotation> ParseNotation(std::string_view name);
// names -> scientific -> engineering -> names.
NumberNotation NextNotation(NumberNotation notation);

// The notation of display texts that are not given one: the player's choice, names until it is applied. Main
// thread only, like every display.
NumberNotation CurrentNumberNotation();
void SetCurrentNumberNotation(NumberNotation notation);

}  // namespace gf
