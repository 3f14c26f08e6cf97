#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/date_time.h"

namespace gf {

// Parses an ISO 8601 UTC time of the form YYYY-MM-DDTHH:MM:SS, with an optional fraction of up to seven
// digits (100-ns ticks), ending in "Z" or "+00:00". Years run from 0001 to 9999; a day that the month does
// not have (2026-02-30) is rejected. Nullopt for anything else.
std::optional<DateTime> ParseIsoUtc(std::string_view text);

// The same form, with the fraction only when there is one ("2026-03-01T12:00:00Z", "...:00.5Z").
std::string FormatIsoUtc(DateTime time);

}  // namespace gf
