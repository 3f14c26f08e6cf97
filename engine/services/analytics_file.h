#pragma once

#include <filesystem>
#include <fstream>

#include "engine/services/analytics.h"
#include "engine/services/trusted_clock.h"

namespace gf {

// The analytics of a real run: every event is appended as one JSON line (ToJsonLine's fields plus "time", the
// trusted clock's ISO 8601 UTC time) to "analytics.jsonl" in the save folder, and flushed at once so a crash
// loses nothing already sent. When the file cannot be opened or written the events are dropped, logged once.
class AnalyticsFile final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // The clock must outlive this object. The folder must exist.
  AnalyticsFile(const std::filesystem::path& saveFolder, TrustedClock& clock);

  void SendDesignEvent(std::string_view eventId) override;
  void SendResourceEvent(const ResourceEvent& event) override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  void Append(const AnalyticsEvent& event);

  std::filesystem::path path_;
  TrustedClock& clock_;
  std::ofstream stream_;
  bool failureLogged_ = false;
};

}  // namespace gf
