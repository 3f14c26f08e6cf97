#include "game/tutorial/buy_shape_tutorial.h"

#include "engine/core/scene_object.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/tutorial/tutorial_analytics.h"
#include "game/tutorial/tutorial_hand_press.h"

namespace gf {

void BuyShapeTutorial::OnTutorialStart() {
  Object().SetActive(true);
  if (TutorialHandPress* shown = animatedHand.Get()) shown->Show();
}

void BuyShapeTutorial::Update() {
  const GameController* controller = gameController();
  if (!controller || !controller->ShapeController) return;
  // At least two: a board resumed with more (two presses in one frame) must not hold the player here.
  if (controller->ShapeController->Count() < 2) return;
  CompleteFrame();
  Object().SetActive(false);
}

void BuyShapeTutorial::CompleteFrame() {
  TutorialFrame::CompleteFrame();
  SendTutorialEvent(gameController(), "FTUE:Funnel:BuyShapesCompleted");
}

}  // namespace gf
