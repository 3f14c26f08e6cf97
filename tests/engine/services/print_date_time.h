#pragma once

#include <ostream>

#include "engine/services/date_time.h"

namespace gf {

// Lets failing checks show times as text.
inline void PrintTo(const DateTime& time, std::ostream* out) { *out << time.ToIso8601Utc(); }

}  // namespace gf
