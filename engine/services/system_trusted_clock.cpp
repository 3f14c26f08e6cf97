/*
 * Computes the time as an anchor plus the monotonic ticks counted since construction. The
 * constructor chooses the anchor, ReadCounter moves latest_ on from it, and Save writes latest_ to
 * whichever of the file and store exist. Asking for the time can therefore also save it.
 */
#include "engine/services/system_trusted_clock.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/save_store.h"

namespace gf {

SystemTrustedClock::SystemTrustedClock(const std::filesystem::path& saveFolder,
                                       std::shared_ptr<DeviceTimeSource> device, SaveStore* store)
    : device_(std::move(device)), store_(store) {
  const DateTime deviceNow = device_->WallClockUtc();
  anchorMonotonicTicks_ = device_->MonotonicTicks();
  anchorTime_ = deviceNow;
  std::optional<DateTime> remembered;
  if (!saveFolder.empty()) {
    lastTimeFile_ = LastTimeFile::InFolder(saveFolder);
    remembered = lastTimeFile_->Load();
  }
  if (store_) {
    const std::optional<DateTime> stored = store_->LoadDateTime(SAVEKEY_LAST_TIME);
    // A stored value outside DateTime's tick range is ignored; otherwise the later copy wins.
    if (stored && stored->ticks >= 0 && stored->ticks <= DateTime::kMaxTicks && (!remembered || *remembered < *stored))
      remembered = DateTime::Utc(stored->ticks);
  }
  if (remembered && deviceNow < *remembered) {
    log::Info("Trusted clock: the device time {} is earlier than the last time handed out {}, holding at that time",
              deviceNow.ToIso8601Utc(), remembered->ToIso8601Utc());
    // Only the time anchor moves, not the counter's: with the device at 50 and 80 remembered, five
    // ticks later the clock reads 85.
    anchorTime_ = *remembered;
  }
  anchorTime_.kind = DateTimeKind::Utc;
  // latest_ must be set before Save, which writes it out and starts the save interval from it.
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
  if (store_) store_->SaveDateTime(SAVEKEY_LAST_TIME, latest_);
}

}  // namespace gf
