/*
 * Places a golden shape by recording its cell and moving onto it.
 */
#include "game/board/golden_shape.h"

#include "engine/core/scene_object.h"

namespace gf {

void GoldenShape::OnCellSet(GridCell& gridCell) {
  Shape::OnCellSet(gridCell);
  Object().SetPosition(gridCell.Object().Position());
}

}  // namespace gf
