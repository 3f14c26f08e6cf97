#pragma once

#include <vector>

#include "engine/services/analytics.h"

namespace gf {

// Keeps every event in memory, in the order sent: for tests and the headless runner's report.
class AnalyticsRecorder final : public Analytics {
 public:
  void SendDesignEvent(std::string_view eventId) override;
  void SendResourceEvent(const ResourceEvent& event) override;

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  // The ids of the design events alone, in order.
  std::vector<std::string> DesignEventIds() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace gf
