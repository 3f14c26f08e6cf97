#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/tween_types.h"

namespace gf {

// The names data files use for the tween enumerations; letter case is ignored ("yoyo", "Yoyo").
std::optional<TimeStream> ParseTimeStream(std::string_view name);  // "scaled", "real"
std::optional<LoopType> ParseLoopType(std::string_view name);      // "restart", "yoyo"
std::optional<RotateMode> ParseRotateMode(std::string_view name);  // "shortest", "exact"

// True when the two names are equal ignoring ASCII letter case.
bool NamesMatch(std::string_view a, std::string_view b);

}  // namespace gf
