/*
 * Turns a wave's tuning ranges into one concrete set of settings. DrawWaveSettings gets the angle
 * from DrawEmitterAngle, which retries until it is far enough from the previous one, then picks
 * the remaining values in a fixed order. Everything consumes the caller's random source in
 * sequence, so adding, removing or reordering a draw shifts the later values for the same seed.
 */
#include "game/balls/wave_settings_draw.h"

#include <cmath>

#include "engine/core/log.h"

namespace gf {
namespace {
// The same picks as the setting types' own (floats with both ends, integers without the maximum), from the
// caller's source so a seeded draw repeats.
float Pick(const MinMaxFloat& range, Random& random) { return random.Range(range.min, range.max); }
int Pick(const MinMaxInt& range, Random& random) { return random.Range(range.min, range.max); }
}  // namespace

float DrawEmitterAngle(const BallSpawnSettingsGroup& spawn, std::optional<float> previousAngle, Random& random) {
  // Range(-1, 1) yields -1 or 0; 0 counts as the positive side.
  const float side = random.Range(-1, 1) < 0 ? -1.f : 1.f;
  const float minimumDifference = spawn.SpawnerAngleMinimumDifference;
  float widest = 0;
  // Starts below any real distance, so the first rejected draw becomes the fallback even if it
  // equals the previous angle.
  float widestDistance = -1;
  for (int draw = 0; draw < kMaxEmitterAngleDraws; ++draw) {
    const float angle = side * Pick(spawn.SpawnerHalfAngle, random);
    if (!previousAngle) return angle;
    // With a previous angle of 30 and a minimum difference of 20, a draw of 45 is 15 away and only
    // kept as fallback, while 52 is 22 away and is returned.
    const float distance = std::fabs(angle - *previousAngle);
    if (distance >= minimumDifference) return angle;
    if (distance > widestDistance) {
      widest = angle;
      widestDistance = distance;
    }
  }
  log::Info("[WAVES] No emitter angle at least {} degrees from {} after {} draws; taking {}", minimumDifference,
            *previousAngle, kMaxEmitterAngleDraws, widest);
  return widest;
}

WaveSettings DrawWaveSettings(const WaveSettingsGroup& settings, std::optional<float> previousAngle, Random& random) {
  const BallSpawnSettingsGroup& spawn = settings.BallSpawnSettings;
  WaveSettings drawn;
  const float angle = DrawEmitterAngle(spawn, previousAngle, random);
  drawn.SpawnScale = Pick(settings.BallSettings.SpawnScale, random);
  drawn.SpawnHealth = Pick(settings.BallSettings.SpawnHealth, random);
  drawn.StartDelay = Pick(spawn.StartDelaySeconds, random);
  drawn.SpawnDelay = Pick(spawn.SpawnDelaySeconds, random);
  drawn.EndDelay = Pick(spawn.EndDelaySeconds, random);
  drawn.EmitterAngle = angle;
  return drawn;
}

}  // namespace gf
