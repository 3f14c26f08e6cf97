/*
 * Both send methods wrap their argument as an AnalyticsEvent for Append, which adds the time and
 * writes the line. The stream stays open in append mode, and its error state decides whether later
 * events are dropped.
 */
#include "engine/services/analytics_file.h"

#include "engine/core/log.h"
#include "engine/services/analytics_json.h"

namespace gf {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& saveFolder, TrustedClock& clock)
    : path_(saveFolder / kFileName), clock_(clock), stream_(path_, std::ios::app | std::ios::binary) {
  if (!stream_) {
    log::Error("Analytics: cannot open {}, events will not be recorded", path_.string());
    failureLogged_ = true;
  }
}

void AnalyticsFile::SendDesignEvent(std::string_view eventId) { Append(DesignEvent{std::string(eventId)}); }

void AnalyticsFile::SendResourceEvent(const ResourceEvent& event) { Append(event); }

void AnalyticsFile::Append(const AnalyticsEvent& event) {
  if (!stream_) return;
  nlohmann::ordered_json line = ToJson(event);
  line["time"] = clock_.Now().ToIso8601Utc();
  stream_ << line.dump() << '\n';
  stream_.flush();
  // A failed write leaves the stream's error bits set, so the check at the top drops the events
  // after it.
  if (!stream_ && !failureLogged_) {
    log::Error("Analytics: cannot write to {}, events will not be recorded", path_.string());
    failureLogged_ = true;
  }
}

}  // namespace gf
