/*
 * Passes each event straight on to the sinks in the order they were added; without sinks it is
 * dropped.
 */
#include "app/analytics_fan_out.h"

namespace gf {

void AnalyticsFanOut::SendDesignEvent(std::string_view eventId) {
  for (Analytics* sink : sinks_) sink->SendDesignEvent(eventId);
}

void AnalyticsFanOut::SendResourceEvent(const ResourceEvent& event) {
  for (Analytics* sink : sinks_) sink->SendResourceEvent(event);
}

}  // namespace gf
