#pragma once

#include "engine/core/math.h"

namespace gf {

// One golden shape on the saved board: the grid position of its cell.
struct GoldenShapeSaveObject {
  Vec2 Position;

  bool operator==(const GoldenShapeSaveObject&) const = default;
};

}  // namespace gf
