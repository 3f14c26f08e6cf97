#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/services/device_time_source.h"
#include "engine/services/last_time_file.h"
#include "engine/services/trusted_clock.h"

namespace gf {

// The trusted clock of a real run. It reads the device's wall clock once, at construction, and from then on
// advances with the device's monotonic counter, so moving the device clock while the game runs moves nothing.
// It remembers the latest time it handed out in the save folder; when a later run finds the device clock earlier
// than that (the player set it back), it logs it and starts from the remembered time instead, so the clock holds
// rather than goes back.
class SystemTrustedClock final : public TrustedClock {
 public:
  // Handed-out time is written to the save folder at most this often (and at SaveLastTime and destruction), so a
  // crash forgets at most this much of it.
  static constexpr double kSaveIntervalSeconds = 10;

  // saveFolder holds the remembered time; an empty path keeps no history. The folder must exist.
  explicit SystemTrustedClock(const std::filesystem::path& saveFolder,
                              std::shared_ptr<DeviceTimeSource> device = std::make_shared<SystemDeviceTime>());
  ~SystemTrustedClock() override;
  SystemTrustedClock(const SystemTrustedClock&) = delete;
  SystemTrustedClock& operator=(const SystemTrustedClock&) = delete;

  // Writes the current time now; the application calls it when it is paused or quits.
  void SaveLastTime();

 protected:
  DateTime UntestedNow() override;

 private:
  void ReadCounter();
  void Save();

  std::shared_ptr<DeviceTimeSource> device_;
  std::optional<LastTimeFile> lastTimeFile_;
  DateTime anchorTime_;
  int64_t anchorMonotonicTicks_ = 0;
  DateTime latest_;
  DateTime latestSaved_;
};

}  // namespace gf
