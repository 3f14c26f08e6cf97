#pragma once

#include "engine/core/ref.h"
#include "game/tutorial/tutorial_frame.h"

namespace gf {

class TutorialHandMoving;

// The second frame: a hand strokes from the first shape to the second until the two are merged.
class MergeShapeTutorial : public TutorialFrame {
 public:
  Ref<TutorialHandMoving> animatedHand;

  void OnTutorialStart() override;
  // Also sends "FTUE:Funnel:MergeShapesCompleted".
  void CompleteFrame() override;

 protected:
  void Update() override;

 private:
  int mostShapesSeen_ = 0;
};

}  // namespace gf
