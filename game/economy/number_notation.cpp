/*
 * Turns a number notation into its word and back, cycles through the notations, and holds the one
 * choice that display texts fall back on. Parsing compares against the words the naming switch
 * returns, so both directions share one spelling.
 */
#include "game/economy/number_notation.h"

namespace gf {
namespace {

NumberNotation& MutableCurrentNotation() {
  // Built on first use, so static initialisation order does not matter.
  static NumberNotation notation = NumberNotation::Names;
  return notation;
}

}  // namespace

std::string_view NotationName(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Scientific:
      return "scientific";
    case NumberNotation::Engineering:
      return "engineering";
    case NumberNotation::Names:
      // Leaving the switch makes a value outside the enum read as names too.
      break;
  }
  return "names";
}

std::optional<NumberNotation> ParseNotation(std::string_view name) {
  for (NumberNotation notation : {NumberNotation::Names, NumberNotation::Scientific, NumberNotation::Engineering})
    if (NotationName(notation) == name) return notation;
  return std::nullopt;
}

NumberNotation NextNotation(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Names:
      return NumberNotation::Scientific;
    case NumberNotation::Scientific:
      return NumberNotation::Engineering;
    case NumberNotation::Engineering:
      break;
  }
  return NumberNotation::Names;
}

NumberNotation CurrentNumberNotation() { return MutableCurrentNotation(); }
void SetCurrentNumberNotation(NumberNotation notation) { MutableCurrentNotation() = notation; }

}  // namespace gf
