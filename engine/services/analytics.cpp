/*
 * Turns events into text: a flow's lower-case word, and ToJson's object dumped compactly on one
 * line.
 */
#include "engine/services/analytics.h"

#include "engine/services/analytics_json.h"

namespace gf {

std::string_view ResourceFlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

std::string ToJsonLine(const AnalyticsEvent& event) { return ToJson(event).dump(); }

}  // namespace gf
