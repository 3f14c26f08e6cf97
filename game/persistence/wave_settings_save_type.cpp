/*
 * Converts the settings of one wave to and from 24 bytes: one integer and five floats, in an order
 * that Write and ReadInto must share.
 */
#include "game/persistence/wave_settings_save_type.h"

namespace gf {

void WaveSettingsSaveType::Write(ByteWriter& writer, const WaveSettings& settings) {
  writer.WriteInt32(settings.SpawnHealth);
  writer.WriteFloat(settings.SpawnScale);
  writer.WriteFloat(settings.StartDelay);
  writer.WriteFloat(settings.SpawnDelay);
  writer.WriteFloat(settings.EndDelay);
  writer.WriteFloat(settings.EmitterAngle);
}

// The && chain reads left to right and stops at the first failure, leaving the earlier fields
// already overwritten.
bool WaveSettingsSaveType::ReadInto(ByteReader& reader, WaveSettings& settings) {
  return reader.ReadInt32(settings.SpawnHealth) && reader.ReadFloat(settings.SpawnScale) &&
         reader.ReadFloat(settings.StartDelay) && reader.ReadFloat(settings.SpawnDelay) &&
         reader.ReadFloat(settings.EndDelay) && reader.ReadFloat(settings.EmitterAngle);
}

std::optional<WaveSettings> WaveSettingsSaveType::Read(ByteReader& reader) {
  WaveSettings settings;
  if (!ReadInto(reader, settings)) return std::nullopt;
  return settings;
}

}  // namespace gf
