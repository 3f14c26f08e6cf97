/*
 * Checks the text side of localization: filling placeholders, formatting countdowns, and loading
 * term tables from TOML with their number marks. Loading and lookup tolerate single mistakes by
 * logging them and falling back, while a file that does not parse gives no table at all. A log
 * capture is opened before each such step, so the tests can check both the result and what was
 * reported.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "engine/services/text_template.h"
#include "temp_folder.h"

namespace gf {
namespace {

TEST(TextTemplate, FillValueReplacesEveryPlaceholderOnce) {
  struct Case {
    const char* templateText;
    const char* value;
    const char* filled;
  };
  // The nested case fills the placeholder with "[value]" itself. The inserted text must not be
  // searched again, or the replacement would never end. An unclosed "[value" is left as it stands.
  const Case cases[] = {
      {"[value]", "1.50K", "1.50K"},
      {"Unlocks at wave [value]", "12", "Unlocks at wave 12"},
      {"[value] / [value]", "3", "3 / 3"},
      {"No placeholder", "9", "No placeholder"},
      {"[value", "9", "[value"},
      {"Nested [value]!", "[value]", "Nested [value]!"},
      {"", "9", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillValue(c.templateText, c.value), c.filled) << c.templateText;
}

TEST(TextTemplate, CountdownShowsWholeMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* shown;
  };
  // Fractions are cut off and not rounded, so 59.9 shows 00:59. Minutes run past an hour, so 6000
  // seconds is 100:00. Negative and NaN input both show 00:00.
  const Case cases[] = {
      {0, "00:00"},   {0.99, "00:00"},    {59.9, "00:59"}, {60, "01:00"},    {61, "01:01"}, {65.4, "01:05"},
      {450, "07:30"}, {3599.99, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {-3, "00:00"}, {std::nan(""), "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST(Localization, TheShippedEnglishFileReadsCleanly) {
  const std::string text = ReadFile(std::filesystem::path(GLOOPFALL_SOURCE_DIR) / "data/strings/en.toml");
  log::Capture capture;
  const auto english = Localization::FromToml("en", text, "strings/en.toml");
  ASSERT_TRUE(english);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  EXPECT_EQ(english->Culture(), NumberCulture::English());
  EXPECT_EQ(FillValue(english->Translate("Shop/LockedRank"), "12"), "Unlocks at wave 12");
}

TEST(Localization, AMissingTermShowsItselfAndIsLoggedOnce) {
  const Localization english("en", {{"LevelUp/Next", "Next wave"}}, NumberCulture::English());
  log::Capture capture;
  EXPECT_EQ(english.Translate("LevelUp/Next"), "Next wave");
  EXPECT_EQ(english.Translate("LevelUp/Typo"), "LevelUp/Typo");
  EXPECT_EQ(english.Translate("LevelUp/Typo"), "LevelUp/Typo");
  EXPECT_FALSE(english.HasTerm("LevelUp/Typo"));
  EXPECT_EQ(capture.Count("no text for term \"LevelUp/Typo\" in en"), 1u);
  // The total is one as well, so neither the found term, the repeated lookup nor HasTerm added a
  // line.
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Localization, ReadsTheCultureAndSkipsWhatIsNotText) {
  log::Capture capture;
  const auto german = Localization::FromToml("de", R"(
[culture]
decimalMark = ","
groupSeparator = "."

[terms]
"Shop/LockedRank" = "Ab Welle [value]"
"Broken" = 3
)",
                                             "strings/de.toml");
  ASSERT_TRUE(german);
  EXPECT_EQ(german->Language(), "de");
  EXPECT_EQ(german->Culture().decimalMark, ",");
  EXPECT_EQ(german->Culture().groupSeparator, ".");
  // Translate returns the placeholder untouched; putting a number in is a separate step through
  // FillValue.
  EXPECT_EQ(german->Translate("Shop/LockedRank"), "Ab Welle [value]");
  EXPECT_FALSE(german->HasTerm("Broken"));
  EXPECT_TRUE(capture.Contains("term \"Broken\" in strings/de.toml is not a string"));
}

TEST(Localization, AnUnusableCultureFallsBackToEnglish) {
  // In the first case one mark would serve both purposes, so "1,234" could be read in two ways.
  for (const char* culture : {"decimalMark = \",\"\ngroupSeparator = \",\"", "decimalMark = \"\""}) {
    log::Capture capture;
    const auto strings =
        Localization::FromToml("xx", std::string("[culture]\n") + culture + "\n[terms]\n", "strings/xx.toml");
    // Only the culture is replaced. The table itself still loads.
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->Culture(), NumberCulture::English()) << culture;
    EXPECT_TRUE(capture.Contains("unusable [culture]")) << culture;
  }
}

TEST(Localization, AFileThatIsNotTomlIsRefusedWithItsLine) {
  log::Capture capture;
  // The unquoted value stands on the third line. The valid term before it does not save the file,
  // as a syntax error refuses the whole of it.
  EXPECT_FALSE(Localization::FromToml("en", "[terms]\n\"A\" = \"fine\"\n\"B\" = unquoted text\n", "strings/en.toml"));
  EXPECT_TRUE(capture.Contains("cannot read strings/en.toml at line 3"));
}

}  // namespace
}  // namespace gf
