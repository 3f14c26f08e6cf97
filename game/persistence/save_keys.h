#pragma once

// The save-store and preference keys of classes not written yet, one struct per future owner.
//
// A class that exists keeps its keys as its own SAVEKEY_ constants (GameController::SAVEKEY_SCORE,
// ShopItem::SpawnedShapeCountKey, AudioStart::SAVEKEY_MUSIC_ENABLED, ...); they are not repeated here. When one of
// the owners below is written, it takes its constants over and its struct here is deleted. Keep the literal
// strings exactly as they are: they name data already on players' devices.

#include <string>
#include <string_view>

namespace gf {

// ---- Save store ----

struct OfflineEarningsSaveKeys {
  static constexpr std::string_view SAVEKEY_IDLE_EARNING_START = "idleEarningStartTime";  // date-time
};

}  // namespace gf
