#pragma once

#include "game/board/shape.h"

namespace gf {

// A bonus piece that pays no currency: balls credit nothing for striking it, and it cannot be dragged, merged
// or sold. Its health, gems and breaking come with the golden shape spawner; on the board it is placed,
// saved and restored like any shape.
class GoldenShape : public Shape {
 public:
  // Records the cell and moves the shape onto it.
  void OnCellSet(GridCell& gridCell) override;
};

}  // namespace gf
