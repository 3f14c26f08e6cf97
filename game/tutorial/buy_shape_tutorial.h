#pragma once

#include "engine/core/ref.h"
#include "game/tutorial/tutorial_frame.h"

namespace gf {

class TutorialHandPress;

// The first frame: a hand presses on the buy button until two shapes stand on the board.
class BuyShapeTutorial : public TutorialFrame {
 public:
  Ref<TutorialHandPress> animatedHand;

  void OnTutorialStart() override;
  // Also sends "FTUE:Funnel:BuyShapesCompleted".
  void CompleteFrame() override;

 protected:
  void Update() override;
};

}  // namespace gf
