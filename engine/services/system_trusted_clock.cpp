/*
 * Hands out a time that never runs backwards while the object lives: the starting time plus what
 * the monotonic counter has added since. ReadCounter brings latest_ up to date and has to run
 * before latest_ is returned or saved. Save writes latest_ to the file, if there is one.
 */
#include "engine/services/system_trusted_clock.h"

#include <algorithm>

#include "engine/core/log.h"

namespace gf {

SystemTrustedClock::SystemTrustedClock(const std::filesystem::path& saveFolder,
                                       std::shared_ptr<DeviceTimeSource> device)
    : device_(std::move(device)) {
  const DateTime deviceNow = device_->WallClockUtc();
  anchorMonotonicTicks_ = device_->MonotonicTicks();
  anchorTime_ = deviceNow;
  if (!saveFolder.empty()) {
    lastTimeFile_ = LastTimeFile::InFolder(saveFolder);
    const std::optional<DateTime> remembered = lastTimeFile_->Load();
    if (remembered && deviceNow < *remembered) {
      log::Info("Trusted clock: the device time {} is earlier than the last time handed out {}, holding at that time",
                deviceNow.ToIso8601Utc(), remembered->ToIso8601Utc());
      // With 12:00 remembered and the device at 11:00, the anchor is 12:00, and five counted
      // seconds later the clock reads 12:00:05.
      anchorTime_ = *remembered;
    }
  }
  anchorTime_.kind = DateTimeKind::Utc;
  latest_ = anchorTime_;
  Save();
}

SystemTrustedClock::~SystemTrustedClock() { SaveLastTime(); }

DateTime SystemTrustedClock::UntestedNow() {
  ReadCounter();
  if (latest_.SecondsSince(latestSaved_) >= kSaveIntervalSeconds) Save();
  return latest_;
}

void SystemTrustedClock::SaveLastTime() {
  ReadCounter();
  Save();
}

void SystemTrustedClock::ReadCounter() {
  // The counter only grows, but a faulty source must still not make the clock go back.
  const int64_t elapsed = std::max<int64_t>(0, device_->MonotonicTicks() - anchorMonotonicTicks_);
  latest_ = std::max(latest_, DateTime::Utc(anchorTime_.ticks + elapsed));
}

void SystemTrustedClock::Save() {
  latestSaved_ = latest_;
  if (lastTimeFile_) lastTimeFile_->Save(latest_);
}

}  // namespace gf
