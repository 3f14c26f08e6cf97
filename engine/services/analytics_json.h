#pragma once

#include <nlohmann/json.hpp>

#include "engine/services/analytics.h"

namespace gf {

// The event's fields as a JSON object (the form ToJsonLine writes).
nlohmann::ordered_json ToJson(const AnalyticsEvent& event);

}  // namespace gf
