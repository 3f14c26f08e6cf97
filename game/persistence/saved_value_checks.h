#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/date_time.h"
#include "engine/store/save_store.h"
#include "game/economy/big_value.h"
#include "game/persistence/shape_save_object.h"
#include "game/persistence/wave_settings.h"

namespace gf {

struct WaveSettingsGroup;

// The ranges a loaded value must lie in before the game uses it: the same rules the settings loader applies to
// tuning, so a damaged or hand-edited save can neither crash a start (a huge ball in the physics step), hang it
// (a price grown a billion times) nor overflow arithmetic later. Each check returns why the value cannot be
// used, or nothing when it can; a value that fails is treated as damaged (see LoadChecked).

// Waves are counted from 1; the bound leaves every sum and product of wave numbers far from overflowing.
inline constexpr int32_t kMaxSavedWave = 1'000'000;
// More purchases of one rank than a lifetime of play could make; prices for any count are computed in bounded
// time anyway, so this bound only marks a count as implausible.
inline constexpr int32_t kMaxSavedPurchaseCount = 100'000'000;
// Gems are added to and compared with other counts: half the int range leaves room for any sum.
inline constexpr int32_t kMaxSavedGems = 1'000'000'000;
// A balance's power of ten; far above anything an idle game reaches, far below overflowing its sums.
inline constexpr int64_t kMaxSavedExponent = 1'000'000'000'000;

std::optional<std::string> BalanceProblem(const BigValue& value);
std::optional<std::string> WaveProblem(int32_t wave);
std::optional<std::string> PurchaseCountProblem(int32_t count);
std::optional<std::string> GemsProblem(int32_t gems);
// Ranks run from 0 to topRank (the last rank the settings have a shape for).
std::optional<std::string> RankProblem(int32_t rank, int topRank);
std::optional<std::string> ShapeRecordProblem(const ShapeSaveObject& record, int topRank);
std::optional<std::string> GridPositionProblem(Vec2 position);
std::optional<std::string> ThresholdProblem(int64_t threshold);
std::optional<std::string> TimeProblem(DateTime time);
// Every field of a saved wave within the range the settings draw it from.
std::optional<std::string> WaveSettingsProblem(const WaveSettings& saved, const WaveSettingsGroup& settings);

// Loads key with the serializer S and checks it with problem (a callable taking the record and returning an
// optional reason): a value that fails is set aside in the store's damaged table, logged with its key and the
// reason, and read as absent, so its default takes its place.
template <SaveType S, typename Check>
std::optional<typename S::Record> LoadChecked(const SaveStore& store, std::string_view key, Check problem) {
  std::optional<typename S::Record> value = store.Load<S>(key);
  if (!value) return std::nullopt;
  if (const std::optional<std::string> reason = problem(*value)) {
    store.SetAside(key, *reason);
    return std::nullopt;
  }
  return value;
}

}  // namespace gf
