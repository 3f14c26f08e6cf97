#pragma once

#include "engine/tween/ease.h"
#include "game/tutorial/tutorial_hand.h"

namespace gf {

// A hand that strokes from one object to another and back, over and over: it releases on arriving at the
// destination (onRelease) and presses on getting back to the start (onPress), so the first press comes only after
// the first return. It follows the two objects if they move. A marker (circle) stays on the starting point.
class TutorialHandMoving : public TutorialHand {
 public:
  Ref<SceneObject> circle;
  Ease progressCurve = Ease::InOutQuad;  // linear progress 0..1 to the interpolation factor
  float speedAnimation = 1;              // world units per second of game time
  Ref<SceneObject> startingPoint;
  Ref<SceneObject> destinationPoint;
  float progressCurrent = 0;  // distance travelled along the stroke, world units; not clamped
  bool moveForward = true;
  float distance = 0;  // the stroke's length as measured at Show; 0 or less: measured afresh every frame
  Event<> onRelease;

  // Shows the hand on a stroke from `from` to `to`, starting at from.
  void Show(const Ref<SceneObject>& from, const Ref<SceneObject>& to);
  // A stroke between the points already set.
  void Show() override;
  void Hide() override;
  // Back at the starting point with no progress.
  void Clear() override;
  void SetStartingPoint(const Ref<SceneObject>& point);
  void SetDestinationPoint(const Ref<SceneObject>& point);

 protected:
  void LateUpdate() override;
};

}  // namespace gf
