#pragma once

#include <optional>
#include <string_view>

#include "engine/store/save_type.h"
#include "game/persistence/wave_settings.h"

namespace gf {

// Stores WaveSettings as: int SpawnHealth, then floats SpawnScale, StartDelay, SpawnDelay, EndDelay, EmitterAngle.
struct WaveSettingsSaveType {
  using Record = WaveSettings;
  static constexpr std::string_view kTypeName = "WaveSettings";
  static constexpr size_t kEncodedSize = 24;

  static void Write(ByteWriter& writer, const WaveSettings& settings);
  // Fills the fields of an existing record in write order.
  static bool ReadInto(ByteReader& reader, WaveSettings& settings);
  // A new record from the reader.
  static std::optional<WaveSettings> Read(ByteReader& reader);
};

}  // namespace gf
