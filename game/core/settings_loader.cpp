/*
 * Turns TOML text, from a file or from the embedded copy, into either a complete
 * GameSettingsRecord or a list of messages. Both loaders end in ParseGameSettings, which parses
 * the text, hands the document to ReadRoot to fill the record group by group, and then lets
 * CheckAgreement compare fields with each other. One error collector is passed through these
 * stages, and a record is returned only while that collector is still empty. Limits on a single
 * value stand beside its key in the group readers; limits that depend on a second field belong in
 * CheckAgreement.
 */
#include "game/core/settings_loader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "game/ads/ad_settings_reader.h"
#include "game/core/embedded_files.h"
#include "game/core/settings_table_reader.h"

namespace gf {

namespace {

// Serves both as the lookup key of the embedded file and as the file name given to the parser for
// its messages.
constexpr std::string_view kEmbeddedName = "settings.toml";

void ReadRateUs(SettingsTableReader table, RateUsData& out) {
  table.Int("minimumRuns", out.minimumRuns, AtLeast(0));
  table.Int("intervalRuns", out.intervalRuns, AtLeast(1));
  table.Int("maxTries", out.maxTries, AtLeast(0));
  table.Finish();
}

void ReadWaveSettings(SettingsTableReader table, WaveSettingsGroup& out) {
  SettingsTableReader balls = table.Table("BallSettings");
  // A ball of scale 0 has no collider to strike with, and one of health 0 could never break.
  balls.Range("SpawnScale", out.BallSettings.SpawnScale, Above(0));
  // The maximum is excluded when a health is drawn, so a range of 1 to 4 gives 1, 2 or 3.
  balls.Range("SpawnHealth", out.BallSettings.SpawnHealth, AtLeast(1));
  balls.Finish();

  SettingsTableReader spawn = table.Table("BallSpawnSettings");
  BallSpawnSettingsGroup& s = out.BallSpawnSettings;
  spawn.Range("StartDelaySeconds", s.StartDelaySeconds, AtLeast(0));
  spawn.Range("EndDelaySeconds", s.EndDelaySeconds, AtLeast(0));
  spawn.Range("SpawnDelaySeconds", s.SpawnDelaySeconds, Above(0));
  // Degrees to either side of straight down, so 90 is horizontal and a larger value would aim
  // upwards.
  spawn.Range("SpawnerHalfAngle", s.SpawnerHalfAngle, Between(0, 90));
  // Only the lower limit is known here; the upper one depends on SpawnerHalfAngle and is tested in
  // CheckAgreement.
  spawn.Setting("SpawnerAngleMinimumDifference", s.SpawnerAngleMinimumDifference, AtLeast(0));
  spawn.Finish();

  SettingsTableReader shapes = table.Table("ShapeSettings");
  shapes.Setting("BaseEarning", out.ShapeSettings.BaseEarning, AtLeast(0));
  // A factor of at least 1 keeps a higher rank from earning less than a lower one. How large it
  // may be depends on BaseEarning and the number of ranks, so CheckAgreement tests that.
  shapes.Setting("EarningMultiplier", out.ShapeSettings.EarningMultiplier, AtLeast(1));
  shapes.Finish();

  table.Setting("BaseAverageScoreThreshold", out.BaseAverageScoreThreshold, AtLeast(0));
  table.Setting("AverageScoreThresholdIncrement", out.AverageScoreThresholdIncrement, AtLeast(0));
  table.Setting("MinScoreThresholdWave", out.MinScoreThresholdWave, AtLeast(1));
  table.Setting("MinScoreThreshold", out.MinScoreThreshold, AtLeast(0));
  table.Finish();
}

void ReadTurretFrenzy(SettingsTableReader table, TurretFrenzySettingsGroup& out) {
  table.Setting("FrenzyDuration", out.FrenzyDuration, AtLeast(1));
  table.Setting("FrenzyRotationSeconds", out.FrenzyRotationSeconds, Above(0));
  table.Setting("FrenzySpawnDelay", out.FrenzySpawnDelay, Above(0));
  table.Setting("FrenzyCooldown", out.FrenzyCooldown, AtLeast(0));
  table.Finish();
}

void ReadPurchase(SettingsTableReader table, PurchaseSettingsGroup& out) {
  // The index is the rank, so the list's length matters too; it is compared with the number of
  // shape templates in CheckAgreement.
  table.Int64List("BasePrices", out.BasePrices, AtLeast(0));
  table.Setting("PriceMultiplier", out.PriceMultiplier, AtLeast(1));
  table.Setting("FreeShapeCooldown", out.FreeShapeCooldown, AtLeast(0));
  table.Setting("FreeShapeDuration", out.FreeShapeDuration, AtLeast(0));
  table.Finish();
}

void ReadCurrencyBoost(SettingsTableReader table, CurrencyBoostSettingsGroup& out) {
  table.Setting("Duration", out.Duration, AtLeast(0));
  table.Setting("CurrencyMultiplier", out.CurrencyMultiplier, AtLeast(0));
  table.Finish();
}

void ReadWalls(SettingsTableReader table, WallSettingsGroup& out) {
  table.Setting("StartingLevel", out.StartingLevel, AtLeast(1));
  table.Range("WallLengthNormalized", out.WallLengthNormalized, Between(0, 1));
  table.Setting("WallCap", out.WallCap, AtLeast(0));
  // The wall count divides by it.
  table.Setting("WallIncreaseLevel", out.WallIncreaseLevel, AtLeast(1));
  table.Finish();
}

void ReadIdle(SettingsTableReader table, IdleSettingsGroup& out) {
  table.Setting("IdleRewardMultiplier", out.IdleRewardMultiplier, AtLeast(0));
  table.Setting("MinMinutesOffline", out.MinMinutesOffline, AtLeast(0));
  // The reward divides by it.
  table.Setting("MaxIdleMinutes", out.MaxIdleMinutes, AtLeast(1));
  table.Setting("MinIdleEarnings", out.MinIdleEarnings, AtLeast(0));
  table.Finish();
}

void ReadShop(SettingsTableReader table, ShopSettingsGroup& out) {
  table.Setting("MinimumWaveUnlock", out.MinimumWaveUnlock, AtLeast(1));
  // The unlocked rank count divides by it.
  table.Setting("WaveIntervalUnlock", out.WaveIntervalUnlock, AtLeast(1));
  table.Setting("MassDiscountDurationSeconds", out.MassDiscountDurationSeconds, AtLeast(0));
  table.Finish();
}

void ReadGoldenShape(SettingsTableReader table, GoldenShapeSettingsGroup& out) {
  table.Range("SpawnInterval", out.SpawnInterval, AtLeast(0));
  // The maximum is excluded from the draw, so 5 to 10 pays between 5 and 9 gems.
  table.Range("GemsAwarded", out.GemsAwarded, AtLeast(0));
  table.Finish();
}

// Reads a group that consists of a single setting. Group is deduced as the type of that field, not
// of the surrounding struct, and the callback supplies the limit, if there is one. The callback
// takes the reader by reference, so it works on the same reader that is finished afterwards.
template <typename Group, typename Read>
void ReadOne(SettingsTableReader table, const char* key, Group& out, Read read) {
  read(table, key, out);
  table.Finish();
}

// No group's outcome is tested between these calls, so reading goes on after a bad value and later
// groups still get their turn. The record may then be only partly filled, which is why
// ParseGameSettings looks at the collector before using it.
void ReadRoot(SettingsTableReader root, GameSettingsRecord& out) {
  ReadRateUs(root.Table("rateUs"), out.rateUs);
  root.Float("resetDelay", out.resetDelay, AtLeast(0));
  root.Int("initialGems", out.initialGems, AtLeast(0));
  root.Double("initialScore", out.initialScore, AtLeast(0));
  root.Int("initialWave", out.initialWave, AtLeast(1));
  // Takes no limit because it is a height, for which negative values are valid.
  root.Setting("KillY", out.KillY);
  ReadWaveSettings(root.Table("WaveSettings"), out.WaveSettings);
  // These angles are signed, unlike SpawnerHalfAngle, which gives a distance to either side.
  root.FloatList("PredefinedWaveEmitterAngles", out.PredefinedWaveEmitterAngles, Between(-90, 90));
  root.IntList("PredefinedWaveThresholds", out.PredefinedWaveThresholds, AtLeast(0));
  ReadTurretFrenzy(root.Table("TurretFrenzySettings"), out.TurretFrenzySettings);
  ReadPurchase(root.Table("PurchaseSettings"), out.PurchaseSettings);
  ReadCurrencyBoost(root.Table("CurrencyBoostSettings"), out.CurrencyBoostSettings);
  ReadWalls(root.Table("WallSettings"), out.WallSettings);
  root.TemplateList("shapeRankTemplates", out.shapeRankTemplates);
  root.Template("goldenShapeTemplate", out.goldenShapeTemplate);
  ReadIdle(root.Table("IdleSettings"), out.IdleSettings);
  ReadShop(root.Table("ShopSettings"), out.ShopSettings);
  ReadGoldenShape(root.Table("GoldenShapeSettings"), out.GoldenShapeSettings);
  ReadOne(root.Table("NotificationSettings"), "ShowDuration", out.NotificationSettings.ShowDuration,
          [](SettingsTableReader& t, const char* key, FloatSetting& v) { t.Setting(key, v, AtLeast(0)); });
  ReadOne(root.Table("RouletteSettings"), "HighestDiscoveredReduction", out.RouletteSettings.HighestDiscoveredReduction,
          [](SettingsTableReader& t, const char* key, IntSetting& v) { t.Setting(key, v); });
  ReadOne(root.Table("ThemeShopSettings"), "ThemeCost", out.ThemeShopSettings.ThemeCost,
          [](SettingsTableReader& t, const char* key, IntSetting& v) { t.Setting(key, v, AtLeast(0)); });
  ReadOne(root.Table("LevelUpSettings"), "GemsReward", out.LevelUpSettings.GemsReward,
          [](SettingsTableReader& t, const char* key, IntSetting& v) { t.Setting(key, v, AtLeast(0)); });
  root.Float("startDelay", out.startDelay, AtLeast(0));
  ReadAdSettings(root.Table("Ads"), out.Ads);
  root.Finish();
}

// Checks between fields, run once every field read cleanly.
void CheckAgreement(const GameSettingsRecord& settings, SettingsErrors& errors) {
  const size_t ranks = settings.shapeRankTemplates.size();
  if (ranks == 0)
    errors.Add(errors.LineOf("shapeRankTemplates"), "shapeRankTemplates", "needs at least one shape template");

  const size_t prices = settings.PurchaseSettings.BasePrices.size();
  // Equality is required, not just enough prices: with 12 templates, both 11 and 13 prices are
  // reported.
  if (prices != ranks)
    errors.Add(errors.LineOf("PurchaseSettings.BasePrices"), "PurchaseSettings.BasePrices",
               fmt::format("needs one price per rank: {} prices for {} shape templates", prices, ranks));

  // The tutorial wave takes its aim from the first entry.
  if (settings.PredefinedWaveEmitterAngles.empty())
    errors.Add(errors.LineOf("PredefinedWaveEmitterAngles"), "PredefinedWaveEmitterAngles",
               "needs at least one angle (the tutorial wave's)");

  // A new wave's angle is redrawn until it differs enough from the last; past half the range's width no
  // draw may ever fit and the wave would never start.
  const BallSpawnSettingsGroup& spawn = settings.WaveSettings.BallSpawnSettings;
  // For a range of 10 to 50 this is 20. A last angle of 30 then has both ends exactly 20 away, so
  // a minimum difference of 20 passes and 21 is reported.
  const float halfWidth = (spawn.SpawnerHalfAngle.max - spawn.SpawnerHalfAngle.min) / 2;
  if (spawn.SpawnerAngleMinimumDifference.start > halfWidth) {
    const std::string field = "WaveSettings.BallSpawnSettings.SpawnerAngleMinimumDifference.start";
    errors.Add(errors.LineOf(field), field,
               fmt::format("{} exceeds half the width of SpawnerHalfAngle ({}): no new angle could be drawn",
                           spawn.SpawnerAngleMinimumDifference.start, halfWidth));
  }

  // A shape's per-hit earning is a 32-bit integer: BaseEarning x whole part of EarningMultiplier^rank.
  if (ranks > 0) {
    // Growth is at least 1 by now, so the highest rank earns the most and testing it covers the
    // ranks below. Without templates MaximumRank would be -1, hence the guard above.
    const ShapeSettingsGroup& shape = settings.WaveSettings.ShapeSettings;
    // The power is taken in single precision and its fraction is dropped below: a multiplier of
    // 1.5 at rank 3 gives 3.375, which counts as 3, so a BaseEarning of 10 earns 30.
    const float growth = std::pow(shape.EarningMultiplier.start, static_cast<float>(settings.MaximumRank()));
    // Multiplying as double keeps the product from overflowing before it is compared. With a
    // BaseEarning of 1 and a multiplier of 2, rank 30 gives 1073741824 and fits, while rank 31
    // gives 2147483648, one more than INT_MAX.
    const double topEarning = static_cast<double>(shape.BaseEarning.start) * std::trunc(static_cast<double>(growth));
    // Negated so that NaN is reported as well: a BaseEarning of 0 times an infinite growth is NaN,
    // which a plain "greater than" test would let through.
    if (!(topEarning <= INT_MAX)) {
      const std::string field = "WaveSettings.ShapeSettings.EarningMultiplier.start";
      errors.Add(
          errors.LineOf(field), field,
          fmt::format("the earning of rank {} ({}) does not fit a 32-bit integer", settings.MaximumRank(), topEarning));
    }
  }
}

}  // namespace

// The result holds either a record and no messages, or no record and at least one message. The
// file name is used only to label messages; nothing is opened here.
SettingsLoadResult ParseGameSettings(std::string_view text, std::string_view fileName) {
  SettingsErrors errors{std::string(fileName)};
  toml::table document;
  try {
    document = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    // After a syntax error there is no document to read, so this message is returned alone.
    errors.AddSyntax(error.source().begin.line, error.description());
    return {std::nullopt, errors.TakeMessages()};
  }

  GameSettingsRecord settings;
  ReadRoot(SettingsTableReader(&document, "", errors), settings);
  // Comparing fields that failed to read could add misleading messages, such as a price count
  // mismatch caused by a list that was itself rejected.
  if (errors.Empty()) CheckAgreement(settings, errors);
  if (!errors.Empty()) return {std::nullopt, errors.TakeMessages()};
  return {std::move(settings), {}};
}

SettingsLoadResult LoadGameSettingsFile(const std::string& path) {
  std::error_code error;
  // Tested before opening because some platforms let a folder be opened as a file and fail only on
  // reading. The error_code overload does not throw; for a missing path it returns false, and the
  // open below reports the problem.
  if (std::filesystem::is_directory(path, error))
    return {std::nullopt, {fmt::format("{}: is a folder, not a settings file", path)}};
  // Binary mode hands the bytes to the parser without line-ending translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, {fmt::format("{}: cannot open the settings file: {}", path, std::strerror(errno))}};
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) return {std::nullopt, {fmt::format("{}: cannot read the settings file", path)}};
  return ParseGameSettings(contents.str(), path);
}

// Goes through the same parsing and checks as a file on disk, so embedded settings that break a
// rule are refused too.
SettingsLoadResult LoadDefaultGameSettings() {
  const auto text = EmbeddedFile(kEmbeddedName);
  if (!text) return {std::nullopt, {"settings.toml: not embedded in this build"}};
  return ParseGameSettings(*text, kEmbeddedName);
}

}  // namespace gf
