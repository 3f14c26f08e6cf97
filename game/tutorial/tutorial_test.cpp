/*
 * Ties a hand's Show and Hide to this component's enabling and disabling.
 */
#include "game/tutorial/tutorial_test.h"

#include "game/tutorial/tutorial_hand.h"

namespace gf {

void TutorialTest::OnEnable() {
  if (TutorialHand* shown = testHand.Get()) shown->Show();
}

void TutorialTest::OnDisable() {
  if (TutorialHand* shown = testHand.Get()) shown->Hide();
}

}  // namespace gf
