/*
 * Visits the variant and builds one object per event type. ordered_json keeps the fields in the
 * order listed here, and a new event type needs its own overload before std::visit compiles.
 */
#include "engine/services/analytics_json.h"

namespace gf {
namespace {
struct ToJsonVisitor {
  nlohmann::ordered_json operator()(const DesignEvent& event) const {
    return {{"type", "design"}, {"eventId", event.eventId}};
  }
  nlohmann::ordered_json operator()(const ResourceEvent& event) const {
    return {{"type", "resource"},     {"flow", ResourceFlowName(event.flow)}, {"currency", event.currency},
            {"amount", event.amount}, {"itemType", event.itemType},           {"itemId", event.itemId}};
  }
};
}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsEvent& event) { return std::visit(ToJsonVisitor{}, event); }

}  // namespace gf
