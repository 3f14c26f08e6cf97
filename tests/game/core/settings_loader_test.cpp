/*
 * Checks that the embedded default settings load with the expected values, and that spoiled copies
 * of them are refused with errors that give the file, the line and the dotted field path. The
 * table of bad files and two later tests start from the valid default text, replace a small piece
 * of it and load the result, so the errors come from that edit alone. The search texts are literal
 * pieces of settings.toml, spacing included, so a change to the data file may need the same change
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/embedded_files.h"
#include "game/core/settings_loader.h"

namespace gf {
namespace {

// Returns a copy that a test can edit freely; value() throws if the file was not embedded, which
// fails the test at once.
std::string DefaultText() { return std::string(EmbeddedFile("settings.toml").value()); }

// The 1-based line of the first occurrence of needle; 0 when absent.
int LineOf(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  // Real lines start at 1, so callers can treat 0 as not found.
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Ends each line with a newline, the last one too, so comparing the result with one message plus
// "\n" also proves that there was exactly one error.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

TEST(SettingsLoader, TheEmbeddedDefaultLoadsWithTwelveRanks) {
  const SettingsLoadResult result = LoadDefaultGameSettings();
  // Must stop the test here: the settings optional is dereferenced next, and it is empty when
  // loading failed.
  ASSERT_TRUE(result) << Joined(result.errors);
  const GameSettingsRecord& settings = *result.settings;
  EXPECT_EQ(settings.shapeRankTemplates.size(), 12u);
  // Ranks count from 0, so twelve templates give a top rank of 11, which is also the index of
  // Shape11 below.
  EXPECT_EQ(settings.MaximumRank(), 11);
  EXPECT_EQ(settings.PurchaseSettings.BasePrices.size(), 12u);
  EXPECT_EQ(settings.shapeRankTemplates[11], ObjectTemplate{"Shape11"});
  EXPECT_TRUE(settings.goldenShapeTemplate);
  // Only the lower limit is held for these two, the same limit of 1 whose breach the table of bad
  // files expects to be refused.
  EXPECT_GE(settings.initialWave, 1);
  EXPECT_GE(settings.ShopSettings.WaveIntervalUnlock.start, 1);
}

TEST(SettingsLoader, ReadsEveryKindOfValueAsWritten) {
  const SettingsLoadResult result = LoadDefaultGameSettings();
  ASSERT_TRUE(result) << Joined(result.errors);
  const GameSettingsRecord& settings = *result.settings;
  EXPECT_EQ(settings.rateUs, (RateUsData{20, 25, 3}));
  EXPECT_EQ(settings.initialScore, 500.0);
  EXPECT_EQ(settings.KillY, FloatSetting(-12, -30, 0));
  EXPECT_EQ(settings.WaveSettings.BallSettings.SpawnHealth, MinMaxInt(3, 7));
  // Compared exactly: the file's 0.8 must end up as the same float that the literal 0.8f gives.
  EXPECT_EQ(settings.WaveSettings.BallSettings.SpawnScale, MinMaxFloat(0.8f, 1.0f));
  EXPECT_EQ(settings.WaveSettings.ShapeSettings.BaseEarning, IntSetting(4, 1, 1000));
  EXPECT_EQ(settings.PurchaseSettings.BasePrices.front(), 120);
  EXPECT_EQ(settings.PurchaseSettings.BasePrices.back(), 15'322'232'000) << "past the 32-bit range";
  EXPECT_EQ(settings.PredefinedWaveThresholds, (std::vector<int>{10, 16, 30, 60, 150, 320, 550, 950, 1450}));
  EXPECT_EQ(settings.PredefinedWaveEmitterAngles, (std::vector<float>{25}));
  EXPECT_EQ(settings.LevelUpSettings.GemsReward, IntSetting(5, 0, 100));
}

// Compares whole records, so a data file edited without embedding it again shows up as a
// difference as soon as any compared value has changed.
TEST(SettingsLoader, TheDataFileOnDiskIsTheEmbeddedOne) {
  const SettingsLoadResult fromDisk = LoadGameSettingsFile(GLOOPFALL_SOURCE_DIR "/data/settings.toml");
  const SettingsLoadResult embedded = LoadDefaultGameSettings();
  ASSERT_TRUE(fromDisk) << Joined(fromDisk.errors);
  ASSERT_TRUE(embedded);
  EXPECT_EQ(*fromDisk.settings, *embedded.settings);
}

struct BadSettings {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::string find;     // text of the default file to replace
  std::string replace;  // what replaces it
  std::string lineOf;   // the error's line is the line of this text in the changed file
  std::string message;  // the error after "settings.toml:LINE: "
};

class BadSettingsFile : public testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsFile, IsRejectedNamingTheLineAndField) {
  const BadSettings& bad = GetParam();
  std::string text = DefaultText();
  const size_t at = text.find(bad.find);
  ASSERT_NE(at, std::string::npos) << "the default file no longer contains: " << bad.find;
  text.replace(at, bad.find.size(), bad.replace);
  // Looked up after the replacement, because the edit can move lines: UnknownKey adds a line below
  // SpawnHealth, and its error belongs to that new line.
  const int line = LineOf(text, bad.lineOf);
  ASSERT_GT(line, 0) << bad.lineOf;

  const SettingsLoadResult result = ParseGameSettings(text, "settings.toml");
  EXPECT_FALSE(result.settings.has_value());
  const std::string expected = "settings.toml:" + std::to_string(line) + ": " + bad.message;
  bool found = false;
  // rfind from position 0 tests for a prefix, so a message may go on after the expected text, and
  // other errors may stand beside it.
  for (const auto& error : result.errors) found = found || error.rfind(expected, 0) == 0;
  EXPECT_TRUE(found) << "expected an error starting with\n  " << expected << "\ngot\n" << Joined(result.errors);
}

// Must match the data file exactly; the table and the last test both search for it to make their
// edits.
const std::string kSpawnHealth = "SpawnHealth = { min = 3, max = 7 }";

// Cases for derived limits need care with their numbers. Twelve ranks mean eleven multiplications,
// so 1000 x 4^11 = 4194304000 passes the 32-bit maximum of 2147483647. The angle difference 12
// lies within its own 0 to 20 but above the 11.5 allowed by another setting. The zero cases lower
// min together with start, so that start stays inside its range and the at-least-1 rule is what
// refuses it. A missing field has no line of its own, so its error is expected at the group's
// header.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettingsFile,
    testing::Values(
        BadSettings{"FloatForInteger", kSpawnHealth, "SpawnHealth = { min = 3, max = 7.5 }", "SpawnHealth",
                    "WaveSettings.BallSettings.SpawnHealth.max: expected an integer"},
        BadSettings{"StringForNumber", "resetDelay = 3.0", "resetDelay = \"3\"", "resetDelay",
                    "resetDelay: expected a number"},
        BadSettings{"NotANumber", "resetDelay = 3.0", "resetDelay = nan", "resetDelay",
                    "resetDelay: expected a finite number"},
        BadSettings{"TooLargeForInt", "initialGems = 45", "initialGems = 3000000000", "initialGems",
                    "initialGems: expected a 32-bit integer (got 3000000000)"},
        BadSettings{"PlainNumberForSetting", "KillY = { start = -12.0, min = -30.0, max = 0.0 }", "KillY = -12.0",
                    "KillY", "KillY: expected a table { start, min, max } of numbers"},
        BadSettings{"UnknownKey", kSpawnHealth, kSpawnHealth + "\nSpawnHeath = { min = 1, max = 2 }", "SpawnHeath",
                    "WaveSettings.BallSettings.SpawnHeath: unknown field"},
        BadSettings{"UnknownKeyInASetting", "KillY = { start = -12.0, min = -30.0, max = 0.0 }",
                    "KillY = { start = -12.0, min = -30.0, max = 0.0, step = 1 }", "KillY",
                    "KillY.step: unknown field"},
        BadSettings{"UnknownGroup", "[LevelUpSettings]", "[LevelUpSetting]", "[LevelUpSetting]",
                    "LevelUpSetting: unknown field"},
        BadSettings{"MissingField", kSpawnHealth, "", "[WaveSettings.BallSettings]",
                    "WaveSettings.BallSettings.SpawnHealth: missing"},
        BadSettings{"MissingBound", "rateUs = { minimumRuns = 20, intervalRuns = 25, maxTries = 3 }",
                    "rateUs = { minimumRuns = 20, intervalRuns = 25 }", "rateUs", "rateUs.maxTries: missing"},
        BadSettings{"InitialWaveZero", "initialWave = 1 ", "initialWave = 0 ", "initialWave",
                    "initialWave: must be at least 1 (got 0)"},
        BadSettings{"WaveIntervalUnlockZero", "WaveIntervalUnlock = { start = 3, min = 1, max = 20 }",
                    "WaveIntervalUnlock = { start = 0, min = 0, max = 20 }", "WaveIntervalUnlock",
                    "ShopSettings.WaveIntervalUnlock.start: must be at least 1 (got 0)"},
        BadSettings{"WallIncreaseLevelZero", "WallIncreaseLevel = { start = 5, min = 1, max = 50 }",
                    "WallIncreaseLevel = { start = 0, min = 0, max = 50 }", "WallIncreaseLevel",
                    "WallSettings.WallIncreaseLevel.start: must be at least 1 (got 0)"},
        BadSettings{"StartOutsideItsRange", "FrenzyDuration = { start = 30, min = 5, max = 120 }",
                    "FrenzyDuration = { start = 500, min = 5, max = 120 }", "FrenzyDuration",
                    "TurretFrenzySettings.FrenzyDuration.start: 500 lies outside min 5 and max 120"},
        BadSettings{"MinAboveMax", "SpawnScale = { min = 0.8, max = 1.0 }", "SpawnScale = { min = 1.0, max = 0.8 }",
                    "SpawnScale", "WaveSettings.BallSettings.SpawnScale: min (1) exceeds max (0.8)"},
        BadSettings{"BallOfHealthZero", kSpawnHealth, "SpawnHealth = { min = 0, max = 7 }", "SpawnHealth",
                    "WaveSettings.BallSettings.SpawnHealth.min: must be at least 1 (got 0)"},
        BadSettings{"WallLongerThanTheField", "WallLengthNormalized = { min = 0.25, max = 0.5 }",
                    "WallLengthNormalized = { min = 0.25, max = 1.5 }", "WallLengthNormalized",
                    "WallSettings.WallLengthNormalized.max: must be at most 1 (got 1.5)"},
        BadSettings{"NegativePrice", "3600, 19000,", "-3600, 19000,", "-3600, 19000",
                    "PurchaseSettings.BasePrices[1]: must be at least 0 (got -3600)"},
        BadSettings{"MissingPrice", "3404798000, 15322232000,", "3404798000,", "BasePrices",
                    "PurchaseSettings.BasePrices: needs one price per rank: 11 prices for 12 shape templates"},
        BadSettings{"TemplateNotAString", "\"Shape3\"", "3", "\"Shape0\"",
                    "shapeRankTemplates[3]: expected a template name (a string)"},
        BadSettings{"EmptyTemplate", "goldenShapeTemplate = \"GoldenShape\"", "goldenShapeTemplate = \"\"",
                    "goldenShapeTemplate", "goldenShapeTemplate: a template name must not be empty"},
        BadSettings{"NoTutorialAngle", "PredefinedWaveEmitterAngles = [25.0]", "PredefinedWaveEmitterAngles = []",
                    "PredefinedWaveEmitterAngles", "PredefinedWaveEmitterAngles: needs at least one angle"},
        BadSettings{
            "AngleDifferenceNoDrawCanMeet", "SpawnerAngleMinimumDifference = { start = 10.0, min = 0.0, max = 15.0 }",
            "SpawnerAngleMinimumDifference = { start = 12.0, min = 0.0, max = 20.0 }", "SpawnerAngleMinimumDifference",
            "WaveSettings.BallSpawnSettings.SpawnerAngleMinimumDifference.start: 12 exceeds half the width "
            "of SpawnerHalfAngle (11.5)"},
        BadSettings{"TopEarningOverflows",
                    "BaseEarning = { start = 4, min = 1, max = 1000 }\nEarningMultiplier = { start = 2.5,",
                    "BaseEarning = { start = 1000, min = 1, max = 1000 }\nEarningMultiplier = { start = 4.0,",
                    "EarningMultiplier = {",
                    "WaveSettings.ShapeSettings.EarningMultiplier.start: the earning of rank 11 (4194304000) does "
                    "not fit a 32-bit integer"},
        BadSettings{"GroupIsNotATable", "rateUs = { minimumRuns = 20, intervalRuns = 25, maxTries = 3 }", "rateUs = 20",
                    "rateUs", "rateUs: expected a table"},
        BadSettings{"BrokenSyntax", "initialGems = 45", "initialGems = ", "initialGems", "not valid TOML: "}),
    [](const testing::TestParamInfo<BadSettings>& param) { return std::string(param.param.name); });

TEST(SettingsLoader, ReportsEveryProblemAtOnce) {
  std::string text = DefaultText();
  // Both search texts are 16 characters long, the count replaced here and below. If one is no
  // longer in the file, find gives npos and replace throws, so the test cannot pass on unedited
  // text.
  text.replace(text.find("initialGems = 45"), 16, "initialGems = -1");
  text.replace(text.find("initialWave = 1 "), 16, "initialWave = 0 ");
  const SettingsLoadResult result = ParseGameSettings(text, "mine.toml");
  ASSERT_FALSE(result);
  // Exactly two errors: the loader goes on after the first problem, and an edit causes no
  // follow-up errors. The size is asserted before the list is indexed.
  ASSERT_EQ(result.errors.size(), 2u) << Joined(result.errors);
  EXPECT_NE(result.errors[0].find("mine.toml:"), std::string::npos);
  EXPECT_NE(result.errors[0].find("initialGems"), std::string::npos);
  EXPECT_NE(result.errors[1].find("initialWave"), std::string::npos);
}

TEST(SettingsLoader, AnEmptyFileNamesEveryMissingGroup) {
  const SettingsLoadResult result = ParseGameSettings("", "empty.toml");
  ASSERT_FALSE(result);
  const std::string all = Joined(result.errors);
  EXPECT_NE(all.find("empty.toml:1: WaveSettings: missing"), std::string::npos) << all;
  EXPECT_NE(all.find("empty.toml:1: shapeRankTemplates: missing"), std::string::npos) << all;
}

TEST(SettingsLoader, AnUnreadableFileIsOneErrorNamingIt) {
  const std::string path = testing::TempDir() + "no_such_settings.toml";
  // Clears away a file left by an earlier run; removing a path that does not exist is no error.
  std::filesystem::remove(path);
  const SettingsLoadResult result = LoadGameSettingsFile(path);
  ASSERT_FALSE(result);
  ASSERT_EQ(result.errors.size(), 1u);
  // No line number follows the path, since no text was read.
  EXPECT_EQ(result.errors[0].rfind(path + ": cannot open the settings file", 0), 0u) << result.errors[0];
}

TEST(SettingsLoader, AFileNamesItselfInItsErrors) {
  const std::string path = testing::TempDir() + "bad_settings.toml";
  std::string text = DefaultText();
  text.replace(text.find(kSpawnHealth), kSpawnHealth.size(), "SpawnHealth = { min = 3, max = \"7\" }");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path) << text;
  const SettingsLoadResult result = LoadGameSettingsFile(path);
  ASSERT_FALSE(result);
  const std::string expected = path + ":" + std::to_string(LineOf(text, "SpawnHealth")) +
                               ": WaveSettings.BallSettings.SpawnHealth.max: expected an integer";
  EXPECT_EQ(Joined(result.errors), expected + "\n");
}

}  // namespace
}  // namespace gf
