#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/tutorial/tutorial_frame.h"

namespace gf {

class GridCell;
class TutorialHandMoving;

// The last frame: the tutorial's own wave starts, aimed at a target cell, and a hand strokes from the shape to
// that cell (or, when the turret cannot reach that cell, to the cell its balls fall on; no hand when the shape
// already stands there). Putting any shape on the cell hides the hand; the frame (and the tutorial) ends only when the
// first wave completes, moved or not.
class MoveShapeTutorial : public TutorialFrame {
 public:
  Ref<TutorialHandMoving> animatedHand;
  Ref<GridCell> targetCell;
  bool moveCompleted = false;

  void OnTutorialStart() override;
  // Ends the tutorial and sends "FTUE:Funnel:MoveShapeCompleted".
  void CompleteFrame() override;

 protected:
  // Listens for the first wave's completion, whichever frame runs.
  void OnInitialize() override;
  void Update() override;

 private:
  void StartTutorialWave(float emitterAngle);
  // The first open cell the balls fired at this aim fall on, or none.
  const GridCell* CellUnderStream(float emitterAngle) const;

  Connection waveCompleted_;
};

}  // namespace gf
