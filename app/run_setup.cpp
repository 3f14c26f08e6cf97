#include "app/run_setup.h"

#include <chrono>
#include <random>

#include "engine/core/random.h"

namespace gf {

SettingsLoadResult LoadSettingsForRun(const CommandLineOptions& options) {
  if (options.settingsFile) return LoadGameSettingsFile(*options.settingsFile);
  return LoadDefaultGameSettings();
}

uint64_t SeedRandomForRun(const CommandLineOptions& options) {
  uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    std::random_device entropy;
    seed = (static_cast<uint64_t>(entropy()) << 32) | entropy();
  }
  Random::Shared().Seed(seed);
  return seed;
}

DateTime TrustedClockStartForRun(const CommandLineOptions& options) {
  DateTime start;
  if (options.clockStart) {
    start = *options.clockStart;
  } else {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    start = DateTime::Utc(DateTime::kUnixEpochTicks + ticks.count());
  }
  return start.AddSeconds(options.clockOffsetSeconds);
}

}  // namespace gf
