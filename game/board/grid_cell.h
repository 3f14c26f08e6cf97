#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class Shape;
class TweenAnimation;

// One cell of the board: whole-number grid coordinates, the wave from which it is open, and the shape standing
// on it. A plain component that keeps its own state and look and knows none of the rules: the grid controller
// opens it, the shape controller keeps its occupant in step with the shape's own cell.
class GridCell : public Component {
 public:
  // Grid coordinates, whole numbers (x = column, y = row).
  Vec2 gridPosition;
  // The wave number from which the cell is open.
  int unlockWave = 1;
  // Restarted when the cell opens during the wave that has just begun; its object and its children also carry
  // the "Grid_Roulette" tweens. May be none.
  Ref<TweenAnimation> unlockAnimation;

  Vec2 GridPosition() const { return gridPosition; }
  int UnlockWave() const { return unlockWave; }
  bool IsUnlocked() const { return isUnlocked_; }
  void SetUnlocked(bool unlocked) { isUnlocked_ = unlocked; }

  // The shape standing on the cell, or null. A shape whose object has been destroyed (or is about to be, at the
  // end of this frame) is no occupant.
  Shape* GetShape() const;
  bool IsEmpty() const { return GetShape() == nullptr; }

  // Opens the cell and shows it; plays the opening animation only when the cell opens in exactly the wave that
  // is current (a cell of an earlier wave appears without it). Never locks again.
  void UnlockCell(int currentWave);
  // The cell's object is active exactly while the cell is open.
  void UpdateState();
  // Restarts the "Grid_Roulette" tweens on the opening animation's object and on its children.
  void AnimateRoulette();
  void SetPosition(Vec2 position) { gridPosition = position; }
  // Tells the shape it now stands here (Shape::OnCellSet), then records it as the occupant.
  void SetShape(Shape& shape);
  // Forgets the occupant without telling the shape.
  void ClearShape() { occupyingShape_.Reset(); }

 protected:
  // Cells still locked hide themselves when they first start.
  void Start() override { UpdateState(); }

 private:
  Ref<Shape> occupyingShape_;
  bool isUnlocked_ = false;
};

}  // namespace gf
