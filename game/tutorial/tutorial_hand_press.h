#pragma once

#include "game/tutorial/tutorial_hand.h"

namespace gf {

// A hand that taps on the spot (a button) every pressDelay seconds of game time while its component is enabled.
class TutorialHandPress : public TutorialHand {
 public:
  float pressDelay = 0.5f;  // seconds between presses
  float delayCurrent = 0;   // seconds until the next press

 protected:
  void OnEnable() override { delayCurrent = pressDelay; }
  void Update() override;
};

}  // namespace gf
