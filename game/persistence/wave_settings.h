#pragma once

#include <cstdint>

namespace gf {

// The spawn settings drawn for one wave and kept for it across restarts: ball health and scale, the delays
// (seconds) before the first ball, between balls and after the last, and the turret's angle (degrees).
struct WaveSettings {
  int32_t SpawnHealth = 0;
  float SpawnScale = 0;
  float StartDelay = 0;
  float SpawnDelay = 0;
  float EndDelay = 0;
  float EmitterAngle = 0;

  bool operator==(const WaveSettings&) const = default;
};

}  // namespace gf
