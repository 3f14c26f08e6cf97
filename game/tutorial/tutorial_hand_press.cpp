/*
 * Counts game time down to raise onPress, at most once a frame.
 */
#include "game/tutorial/tutorial_hand_press.h"

#include "engine/core/frame_time.h"

namespace gf {

void TutorialHandPress::Update() {
  delayCurrent -= Time().deltaTime;
  if (delayCurrent > 0) return;
  delayCurrent = pressDelay;
  onPress.Invoke();
}

}  // namespace gf
