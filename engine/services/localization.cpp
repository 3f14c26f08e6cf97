/*
 * Turns the TOML text of one language into a term map and a number culture, then answers lookups
 * from them. FromToml gives up only when the text does not parse; a missing table or bad entry
 * costs just that part. After construction, lookups change nothing but the set of misses already
 * logged.
 */
#include "engine/services/localization.h"

#include <toml++/toml.h>

#include "engine/core/log.h"

namespace gf {
namespace {

NumberCulture ReadCulture(const toml::table& file, std::string_view sourceName) {
  const toml::table* culture = file["culture"].as_table();
  if (!culture) {
    log::Info("Localization: {} has no [culture], using English number culture", sourceName);
    return NumberCulture::English();
  }
  // Keys that are absent or not strings keep the English value. A [culture] holding only
  // decimalMark = "," therefore ends up with "," for both marks and is refused below.
  NumberCulture read = NumberCulture::English();
  read.decimalMark = (*culture)["decimalMark"].value_or(read.decimalMark);
  read.groupSeparator = (*culture)["groupSeparator"].value_or(read.groupSeparator);
  // Equal marks would make 1,500 and 1.500 unreadable; an empty decimal mark would glue the digits together.
  if (read.decimalMark.empty() || read.decimalMark == read.groupSeparator) {
    log::Error("Localization: {} has an unusable [culture], using English number culture", sourceName);
    return NumberCulture::English();
  }
  return read;
}

}  // namespace

Localization::Localization(std::string language, std::map<std::string, std::string, std::less<>> terms,
                           NumberCulture culture)
    : language_(std::move(language)), terms_(std::move(terms)), culture_(std::move(culture)) {}

std::optional<Localization> Localization::FromToml(std::string language, std::string_view tomlText,
                                                   std::string_view sourceName) {
  toml::table file;
  try {
    file = toml::parse(tomlText, sourceName);
  } catch (const toml::parse_error& error) {
    log::Error("Localization: cannot read {} at line {}: {}", sourceName, error.source().begin.line,
               error.description());
    return std::nullopt;
  }

  std::map<std::string, std::string, std::less<>> terms;
  // as_table gives null both when "terms" is absent and when it is not a table. The result is then
  // still a Localization, with no terms.
  if (const toml::table* table = file["terms"].as_table()) {
    for (const auto& [key, node] : *table) {
      if (const auto text = node.value<std::string>()) {
        terms.emplace(std::string(key.str()), *text);
      } else {
        log::Error("Localization: term \"{}\" in {} is not a string, skipped", key.str(), sourceName);
      }
    }
  } else {
    log::Error("Localization: {} has no [terms]", sourceName);
  }
  return Localization(std::move(language), std::move(terms), ReadCulture(file, sourceName));
}

std::string Localization::Translate(std::string_view term) const {
  if (const auto found = terms_.find(term); found != terms_.end()) return found->second;
  // emplace reports true only on the first insertion, so a label translated repeatedly logs its
  // missing term once.
  if (reportedMissing_.emplace(term).second) log::Error("Localization: no text for term \"{}\" in {}", term, language_);
  return std::string(term);
}

std::string TranslateIfTerm(const Localization* strings, std::string_view authored) {
  // HasTerm is asked first because Translate would log plain authored text as a missing term.
  return strings && strings->HasTerm(authored) ? strings->Translate(authored) : std::string(authored);
}

}  // namespace gf
