#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "game/ads/ad_settings.h"
#include "game/core/setting_types.h"

namespace gf {

// The tuning groups of GameSettings: plain value records, embedded by value, named after the field that holds
// them. Every value comes from data/settings.toml; the few constructor defaults below are the code's own.

// Rate-us prompt timing.
struct RateUsData {
  int minimumRuns = 20;   // runs before the first prompt
  int intervalRuns = 25;  // runs between two prompts
  int maxTries = 3;
  bool operator==(const RateUsData&) const = default;
};

struct BallSettingsGroup {
  MinMaxFloat SpawnScale;  // a ball's scale at spawn
  MinMaxInt SpawnHealth;   // a ball's health at spawn (max excluded)
  bool operator==(const BallSettingsGroup&) const = default;
};

struct BallSpawnSettingsGroup {
  MinMaxFloat StartDelaySeconds;               // before the first ball of a wave
  MinMaxFloat EndDelaySeconds;                 // after the wave is completed
  MinMaxFloat SpawnDelaySeconds;               // between two balls
  MinMaxFloat SpawnerHalfAngle;                // degrees either side of straight down; max is also the frenzy sweep
  FloatSetting SpawnerAngleMinimumDifference;  // least change of aim angle between waves, degrees
  bool operator==(const BallSpawnSettingsGroup&) const = default;
};

struct ShapeSettingsGroup {
  IntSetting BaseEarning;          // per-hit earning of a rank-0 shape
  FloatSetting EarningMultiplier;  // earning growth per rank
  bool operator==(const ShapeSettingsGroup&) const = default;
};

struct WaveSettingsGroup {
  BallSettingsGroup BallSettings;
  BallSpawnSettingsGroup BallSpawnSettings;
  ShapeSettingsGroup ShapeSettings;
  FloatSetting BaseAverageScoreThreshold;
  FloatSetting AverageScoreThresholdIncrement;
  IntSetting MinScoreThresholdWave;
  IntSetting MinScoreThreshold;
  bool operator==(const WaveSettingsGroup&) const = default;
};

struct TurretFrenzySettingsGroup {
  IntSetting FrenzyDuration;           // seconds
  FloatSetting FrenzyRotationSeconds;  // seconds of one sweep
  FloatSetting FrenzySpawnDelay;       // seconds between balls during a frenzy
  FloatSetting FrenzyCooldown;         // seconds before the frenzy button returns
  bool operator==(const TurretFrenzySettingsGroup&) const = default;
};

struct PurchaseSettingsGroup {
  std::vector<int64_t> BasePrices;  // price per rank before growth, index = rank
  FloatSetting PriceMultiplier;     // price growth per purchase
  IntSetting FreeShapeCooldown;     // seconds between free-shape offers
  IntSetting FreeShapeDuration;     // seconds an offer stays claimable
  bool operator==(const PurchaseSettingsGroup&) const = default;
};

struct CurrencyBoostSettingsGroup {
  IntSetting Duration;              // seconds a boost lasts
  FloatSetting CurrencyMultiplier;  // earnings factor while the doubler runs
  bool operator==(const CurrencyBoostSettingsGroup&) const = default;
};

struct WallSettingsGroup {
  IntSetting StartingLevel;          // first wave with walls
  MinMaxFloat WallLengthNormalized;  // wall length as a fraction of the field
  IntSetting WallCap;                // most walls
  IntSetting WallIncreaseLevel;      // waves per extra wall
  bool operator==(const WallSettingsGroup&) const = default;
};

struct IdleSettingsGroup {
  FloatSetting IdleRewardMultiplier;
  IntSetting MinMinutesOffline;  // least absence that pays
  IntSetting MaxIdleMinutes;     // absence cap
  IntSetting MinIdleEarnings;    // floor of the level-up reward
  bool operator==(const IdleSettingsGroup&) const = default;
};

struct ShopSettingsGroup {
  IntSetting MinimumWaveUnlock;            // wave at which the shop unlocks
  IntSetting WaveIntervalUnlock;           // waves per newly buyable rank, at least 1
  IntSetting MassDiscountDurationSeconds;  // seconds of discount one video adds
  bool operator==(const ShopSettingsGroup&) const = default;
};

struct GoldenShapeSettingsGroup {
  MinMaxFloat SpawnInterval;  // seconds to the next golden shape
  MinMaxInt GemsAwarded;      // gems paid (max excluded)
  bool operator==(const GoldenShapeSettingsGroup&) const = default;
};

struct NotificationSettingsGroup {
  FloatSetting ShowDuration;  // seconds the board-full notice stays
  bool operator==(const NotificationSettingsGroup&) const = default;
};

struct RouletteSettingsGroup {
  IntSetting HighestDiscoveredReduction;
  bool operator==(const RouletteSettingsGroup&) const = default;
};

struct ThemeShopSettingsGroup {
  IntSetting ThemeCost;  // gem price of a theme
  bool operator==(const ThemeShopSettingsGroup&) const = default;
};

struct LevelUpSettingsGroup {
  IntSetting GemsReward;  // gems for the level-up rewarded video
  bool operator==(const LevelUpSettingsGroup&) const = default;
};

// Every tuning value of the game, as one copyable record. The loader fills it from a settings file; the
// GameSettings component carries it in the scene.
struct GameSettingsRecord {
  RateUsData rateUs;
  float resetDelay = 3;       // seconds before the automatic restart after a run ends
  int initialGems = 45;       // gem balance when none is saved
  double initialScore = 500;  // currency balance when none is saved
  int initialWave = 1;        // wave number when none is saved, at least 1
  FloatSetting KillY;         // balls below this height are removed
  WaveSettingsGroup WaveSettings;
  std::vector<float> PredefinedWaveEmitterAngles;  // only the first entry is read: the tutorial wave's angle
  std::vector<int> PredefinedWaveThresholds;       // explicit score thresholds of the first waves
  TurretFrenzySettingsGroup TurretFrenzySettings;
  PurchaseSettingsGroup PurchaseSettings;
  CurrencyBoostSettingsGroup CurrencyBoostSettings;
  WallSettingsGroup WallSettings;
  std::vector<ObjectTemplate> shapeRankTemplates;  // one shape template per rank, index = rank
  ObjectTemplate goldenShapeTemplate;
  IdleSettingsGroup IdleSettings;
  ShopSettingsGroup ShopSettings;
  GoldenShapeSettingsGroup GoldenShapeSettings;
  NotificationSettingsGroup NotificationSettings;
  RouletteSettingsGroup RouletteSettings;
  ThemeShopSettingsGroup ThemeShopSettings;
  LevelUpSettingsGroup LevelUpSettings;
  float startDelay = 3;
  AdSettingsGroup Ads;  // the mediation account and the local ad network

  // Ranks run from 0 to MaximumRank: the number of shape templates - 1 (-1 with none).
  int MaximumRank() const { return static_cast<int>(shapeRankTemplates.size()) - 1; }

  bool operator==(const GameSettingsRecord&) const = default;
};

// The scene component that holds the tuning record; every game component reads it through the controller's
// gameSettings (gameSettings.WaveSettings.BallSettings.SpawnScale).
struct GameSettings : public Component, public GameSettingsRecord {
  GameSettings() = default;
  explicit GameSettings(GameSettingsRecord record) : GameSettingsRecord(std::move(record)) {}

  const GameSettingsRecord& Record() const { return *this; }
  void SetRecord(GameSettingsRecord record) { static_cast<GameSettingsRecord&>(*this) = std::move(record); }
};

}  // namespace gf
