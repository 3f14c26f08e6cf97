#pragma once

#include "game/core/game_behaviour.h"

namespace gf {

class DraggableShape;
class GridCell;

// Decides what the drop of a dragged board shape means. On an empty open cell the shape moves there; on a shape
// of the same rank (below the highest) the two merge into one of the next rank on that cell; on a shape of
// another rank the two swap cells; anything else returns the shape to its own cell. Each outcome is animated
// first and applied to the board (which saves it) when the animation ends: 0.125 s for a move or a swap, 0.5 s
// for a merge.
class MergeController : public GameBehaviour {
 public:
  // Called by the dragged shape when it is released anywhere but over the sell zone.
  void HandleShapeDrop(DraggableShape& shape);
  // Different shapes of the same rank, below the highest rank, neither in a merge animation.
  bool CanMerge(const DraggableShape& a, const DraggableShape& b) const;
  // Different shapes of different ranks, neither in a merge animation.
  bool CanSwap(const DraggableShape& a, const DraggableShape& b) const;

  // Slides the shape onto the (empty) cell, then moves it there on the board. Should another shape have taken
  // the cell meanwhile (a purchase), the shape returns to its own cell instead.
  void MoveShape(DraggableShape& shape, GridCell& targetCell);
  // The merge bounce of both shapes (a, the dragged one, from the right; b from the left) and the "Merge" cue;
  // when a's bounce ends, both are replaced by one shape of the next rank on the cell, which pops.
  void MergeShapes(DraggableShape& a, DraggableShape& b, GridCell& targetCell);
  // Both slide onto each other's cell; when a's slide ends they exchange cells on the board.
  void SwapShapes(DraggableShape& a, DraggableShape& b);

 protected:
  void OnInitialize() override {}
};

}  // namespace gf
