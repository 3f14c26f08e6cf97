/*
 * Appends each event to one vector, copying its text so the caller's string need not live on.
 * DesignEventIds filters that vector, skipping resource events and keeping duplicates.
 */
#include "engine/services/analytics_recorder.h"

namespace gf {

void AnalyticsRecorder::SendDesignEvent(std::string_view eventId) {
  events_.emplace_back(DesignEvent{std::string(eventId)});
}

void AnalyticsRecorder::SendResourceEvent(const ResourceEvent& event) { events_.emplace_back(event); }

std::vector<std::string> AnalyticsRecorder::DesignEventIds() const {
  std::vector<std::string> ids;
  for (const auto& event : events_)
    if (const auto* design = std::get_if<DesignEvent>(&event)) ids.push_back(design->eventId);
  return ids;
}

}  // namespace gf
