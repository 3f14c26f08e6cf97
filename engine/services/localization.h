#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/number_culture.h"

namespace gf {

// Terms to texts for one language, with the language's number culture. Built from the text of a strings file
// (data/strings/<language>.toml), which the caller reads or takes from the embedded data:
//
//   [culture]
//   decimalMark = "."
//   groupSeparator = ","
//
//   [terms]
//   "LevelUp/Completed" = "Wave complete!"
//
// Texts may carry "[value]" for FillValue.
class Localization {
 public:
  Localization(std::string language, std::map<std::string, std::string, std::less<>> terms, NumberCulture culture);

  // Parses a strings file. A file that is not TOML gives nullopt (logged with the place of the fault); entries
  // that are not strings are logged and skipped; a missing or unusable culture falls back to English's (logged).
  // sourceName names the file in log lines.
  static std::optional<Localization> FromToml(std::string language, std::string_view tomlText,
                                              std::string_view sourceName);

  // The text of the term. A term with no text comes back as the term itself, so the label shows what is
  // missing; the first miss of each term is logged.
  std::string Translate(std::string_view term) const;
  bool HasTerm(std::string_view term) const { return terms_.contains(term); }

  const std::string& Language() const { return language_; }
  const NumberCulture& Culture() const { return culture_; }

 private:
  std::string language_;
  std::map<std::string, std::string, std::less<>> terms_;
  NumberCulture culture_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

// The text of an authored label: its translation when it names a term of the strings, else the text as authored
// (a label written out in the scene, or a game without strings).
std::string TranslateIfTerm(const Localization* strings, std::string_view authored);

}  // namespace gf
