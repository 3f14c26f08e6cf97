/*
 * Show and Hide raise their event at once but change isVisible only through a delayed call,
 * leaving listeners time to react before the motion starts or stops.
 */
#include "game/tutorial/tutorial_hand.h"

#include "engine/core/scene_object.h"

namespace gf {

void TutorialHand::Show() {
  if (SceneObject* picture = hand.Get()) picture->SetActive(true);
  onShow.Invoke();
  Invoke([this] { SetVisible(); }, kShowDelaySeconds);
}

void TutorialHand::SetPosition(const Ref<SceneObject>& target) {
  if (const SceneObject* at = target.Get()) SetPosition(at->Position());
}

void TutorialHand::SetPosition(Vec3 position) { Object().SetPosition(position); }

void TutorialHand::Hide() {
  onHide.Invoke();
  Invoke([this] { SetInvisible(); }, kHideDelaySeconds);
}

void TutorialHand::Clear() { onClear.Invoke(); }

void TutorialHand::SetInvisible() {
  isVisible = false;
  // Clear is virtual: a TutorialHandMoving also returns to its starting point here.
  Clear();
}

}  // namespace gf
