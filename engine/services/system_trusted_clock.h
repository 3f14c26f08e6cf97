#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/device_time_source.h"
#include "engine/services/last_time_file.h"
#include "engine/services/trusted_clock.h"

namespace gf {

class SaveStore;

// The trusted clock of a real run. It reads the device's wall clock once, at construction, and from then on
// advances with the device's monotonic counter, so moving the device clock while the game runs moves nothing.
// It remembers the latest time it handed out twice over: in a file of the save folder and in the save store; a
// later run believes the later of the two, so deleting one of them does not wind the clock back. When a run finds
// the device clock earlier than that (the player set it back), it logs it and starts from the remembered time
// instead, so the clock holds rather than goes back.
class SystemTrustedClock final : public TrustedClock {
 public:
  // Handed-out time is written to the save folder at most this often (and at SaveLastTime and destruction), so a
  // crash forgets at most this much of it.
  static constexpr double kSaveIntervalSeconds = 10;

  // The save-store key of the remembered time: a date-time.
  static constexpr std::string_view SAVEKEY_LAST_TIME = "trustedClockLastTime";

  // saveFolder holds the remembered time's file; an empty path keeps no file. The folder must exist. store, when
  // given, keeps the second copy; it is borrowed and must outlive the clock.
  explicit SystemTrustedClock(const std::filesystem::path& saveFolder,
                              std::shared_ptr<DeviceTimeSource> device = std::make_shared<SystemDeviceTime>(),
                              SaveStore* store = nullptr);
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
  SaveStore* store_;
  DateTime anchorTime_;
  int64_t anchorMonotonicTicks_ = 0;
  DateTime latest_;
  DateTime latestSaved_;
};

}  // namespace gf
