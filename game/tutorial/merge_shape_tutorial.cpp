/*
 * Shows a hand stroking between the first two spawned shapes, then polls the shape count every
 * frame until the merge rule is met, completes the frame and deactivates its object.
 */
#include "game/tutorial/merge_shape_tutorial.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/board/shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/tutorial/tutorial_analytics.h"
#include "game/tutorial/tutorial_hand_moving.h"
#include "game/tutorial/tutorial_rules.h"

namespace gf {

namespace {
Ref<SceneObject> ShapeObjectAt(const ShapeController& shapes, size_t index) {
  // With one shape on the board, index 1 is out of range and yields an empty reference; a shape
  // that has gone does too.
  if (index >= shapes.SpawnedShapes().size()) return {};
  Shape* shape = shapes.SpawnedShapes()[index].Get();
  return shape ? shape->Object().Self() : Ref<SceneObject>();
}
}  // namespace

void MergeShapeTutorial::OnTutorialStart() {
  Object().SetActive(true);
  const ShapeController* shapes = gameController() ? gameController()->ShapeController : nullptr;
  // Starts from the present count, so a replayed frame does not inherit the peak of an earlier
  // run.
  mostShapesSeen_ = shapes ? shapes->Count() : 0;
  if (TutorialHandMoving* shown = animatedHand.Get(); shown && shapes)
    shown->Show(ShapeObjectAt(*shapes, 0), ShapeObjectAt(*shapes, 1));
}

void MergeShapeTutorial::Update() {
  const ShapeController* shapes = gameController() ? gameController()->ShapeController : nullptr;
  if (!shapes) return;
  const int count = shapes->Count();
  // The peak is raised before the test, so MergeFrameDone always gets a peak no lower than the
  // count.
  mostShapesSeen_ = std::max(mostShapesSeen_, count);
  if (!MergeFrameDone(count, mostShapesSeen_)) return;
  CompleteFrame();
  Object().SetActive(false);
}

void MergeShapeTutorial::CompleteFrame() {
  TutorialFrame::CompleteFrame();
  SendTutorialEvent(gameController(), "FTUE:Funnel:MergeShapesCompleted");
}

}  // namespace gf
