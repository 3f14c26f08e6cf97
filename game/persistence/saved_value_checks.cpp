/*
 * Decides whether a loaded value may be used and, if not, says why in a phrase that starts with a
 * verb, such as "holds the wave 0, outside 1 to 1000000". Most checks go through two helpers:
 * OutsideInts compares whole numbers exactly, OutsideRange allows floats a little slack. A check
 * that tests several things stops at the first problem. The checks keep no state and change
 * nothing, so their callers may run them in any order.
 */
#include "game/persistence/saved_value_checks.h"

#include <cmath>

#include <fmt/format.h>

#include "game/core/game_settings.h"

namespace gf {
namespace {

// Saved floats went through a float field: the drawn value may sit a rounding step beyond its range's end.
constexpr float kFloatSlack = 1e-4f;

// The finite test has to come first: comparisons with NaN are false, so NaN would pass as inside.
// The slack grows with the larger bound but never drops below 1e-4: a range of 0.5 to 2 accepts up
// to 2.0002. The bounds may be given in either order.
std::optional<std::string> OutsideRange(std::string_view field, double value, double min, double max) {
  if (!std::isfinite(value)) return fmt::format("has a {} that is not a finite number", field);
  const double slack = kFloatSlack * std::max(1.0, std::max(std::fabs(min), std::fabs(max)));
  if (value < std::min(min, max) - slack || value > std::max(min, max) + slack)
    return fmt::format("has a {} of {} outside {} to {}", field, value, min, max);
  return std::nullopt;
}

// Both ends count as inside. The 64-bit parameters take the 32-bit saved values and settings
// without loss.
std::optional<std::string> OutsideInts(std::string_view what, int64_t value, int64_t min, int64_t max) {
  if (value < min || value > max) return fmt::format("holds {} {}, outside {} to {}", what, value, min, max);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BalanceProblem(const BigValue& value) {
  if (!std::isfinite(value.coreValue)) return "holds a balance that is not a finite number";
  if (value.coreValue < 0) return fmt::format("holds a negative balance ({})", value.coreValue);
  // Exponents go in steps of 3, so 3 and 6 pass while 4 is refused.
  if (value.coreExponent < 0 || value.coreExponent % 3 != 0 || value.coreExponent > kMaxSavedExponent)
    return fmt::format("holds a balance with the exponent {}", value.coreExponent);
  // Above exponent 0 the value must lie in [1, 1000): 1500 x 10^3 is refused because it would be
  // kept as 1.5 x 10^6. At exponent 0 the value may be 0, a fraction or 1500, since there is no
  // smaller step to move to.
  if (value.coreExponent > 0 && (value.coreValue < 1 || value.coreValue >= 1000))
    return fmt::format("holds a balance of {} x 10^{}, which no balance is", value.coreValue, value.coreExponent);
  return std::nullopt;
}

std::optional<std::string> WaveProblem(int32_t wave) { return OutsideInts("the wave", wave, 1, kMaxSavedWave); }

std::optional<std::string> PurchaseCountProblem(int32_t count) {
  return OutsideInts("the count", count, 0, kMaxSavedPurchaseCount);
}

std::optional<std::string> GemsProblem(int32_t gems) { return OutsideInts("the gems", gems, 0, kMaxSavedGems); }

std::optional<std::string> RankProblem(int32_t rank, int topRank) {
  // A negative topRank still leaves rank 0 acceptable instead of an empty range.
  return OutsideInts("the rank", rank, 0, std::max(0, topRank));
}

std::optional<std::string> GridPositionProblem(Vec2 position) {
  // Grid positions are whole cell numbers; anything beyond a few thousand names no cell of any board.
  constexpr float kFarthestCell = 10'000;
  // NaN needs its own test here as well, because it would slip through the comparison with the
  // farthest cell.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || std::fabs(position.x) > kFarthestCell ||
      std::fabs(position.y) > kFarthestCell)
    return fmt::format("holds a shape at ({}, {}), which is no cell", position.x, position.y);
  return std::nullopt;
}

std::optional<std::string> ShapeRecordProblem(const ShapeSaveObject& record, int topRank) {
  // The rank comes first, so a record with a bad rank and a bad position is reported for its rank.
  if (auto problem = RankProblem(record.Rank, topRank)) return problem;
  return GridPositionProblem(record.Position);
}

std::optional<std::string> ThresholdProblem(int64_t threshold) {
  // A threshold of 0 passes.
  if (threshold < 0) return fmt::format("holds a negative threshold ({})", threshold);
  return std::nullopt;
}

std::optional<std::string> TimeProblem(DateTime time) {
  // The last tick, kMaxTicks, is still a valid time.
  if (time.ticks < 0 || time.ticks > DateTime::kMaxTicks) return fmt::format("holds no valid time ({})", time.ticks);
  return std::nullopt;
}

std::optional<std::string> WaveSettingsProblem(const WaveSettings& saved, const WaveSettingsGroup& settings) {
  const BallSettingsGroup& balls = settings.BallSettings;
  const BallSpawnSettingsGroup& spawn = settings.BallSpawnSettings;
  // Health is drawn from [min, max); equal bounds give min.
  if (auto problem = OutsideInts("a ball health", saved.SpawnHealth, balls.SpawnHealth.min,
                                 std::max(balls.SpawnHealth.min, balls.SpawnHealth.max)))
    return problem;
  if (auto problem = OutsideRange("ball scale", saved.SpawnScale, balls.SpawnScale.min, balls.SpawnScale.max))
    return problem;
  if (auto problem =
          OutsideRange("start delay", saved.StartDelay, spawn.StartDelaySeconds.min, spawn.StartDelaySeconds.max))
    return problem;
  if (auto problem =
          OutsideRange("spawn delay", saved.SpawnDelay, spawn.SpawnDelaySeconds.min, spawn.SpawnDelaySeconds.max))
    return problem;
  if (auto problem = OutsideRange("end delay", saved.EndDelay, spawn.EndDelaySeconds.min, spawn.EndDelaySeconds.max))
    return problem;
  // Predefined waves aim anywhere the settings allow a designer to: straight down, 90 degrees either way.
  return OutsideRange("emitter angle", saved.EmitterAngle, -90, 90);
}

}  // namespace gf
