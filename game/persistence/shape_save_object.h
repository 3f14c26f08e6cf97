#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace gf {

// One shape on the saved board: the grid position of its cell and its rank.
struct ShapeSaveObject {
  Vec2 Position;
  int32_t Rank = 0;

  bool operator==(const ShapeSaveObject&) const = default;
};

}  // namespace gf
