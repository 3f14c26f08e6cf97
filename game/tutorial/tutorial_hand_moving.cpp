/*
 * Moves the picture back and forth between two objects. Show sets the end points, length and
 * direction; once the base's delay has made the hand visible, LateUpdate advances progressCurrent
 * and turns it into a position through the easing curve.
 */
#include "game/tutorial/tutorial_hand_moving.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/core/scene_object.h"

namespace gf {

namespace {
float Distance3(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void TutorialHandMoving::Show(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
  // The qualified call reaches the base's version; an unqualified Show() would come back here
  // through the override and never end.
  TutorialHand::Show();
  Object().SetActive(true);
  onClear.Invoke();
  progressCurrent = 0;
  SetPosition(from);
  startingPoint = from;
  destinationPoint = to;
  const SceneObject* start = from.Get();
  const SceneObject* end = to.Get();
  distance = start && end ? Distance3(start->Position(), end->Position()) : 0;
  moveForward = true;
}

void TutorialHandMoving::Show() { Show(startingPoint, destinationPoint); }

void TutorialHandMoving::Hide() { TutorialHand::Hide(); }

void TutorialHandMoving::Clear() {
  onClear.Invoke();
  if (const SceneObject* start = startingPoint.Get()) {
    Object().SetPosition(start->Position());
    // LateUpdate places the picture separately from this object, so it has to be sent back as
    // well.
    if (SceneObject* picture = hand.Get()) picture->SetPosition(start->Position());
  }
  progressCurrent = 0;
}

void TutorialHandMoving::SetStartingPoint(const Ref<SceneObject>& point) {
  if (point) startingPoint = point;
}

void TutorialHandMoving::SetDestinationPoint(const Ref<SceneObject>& point) {
  if (point) destinationPoint = point;
}

void TutorialHandMoving::LateUpdate() {
  const SceneObject* start = startingPoint.Get();
  const SceneObject* end = destinationPoint.Get();
  SceneObject* picture = hand.Get();
  SceneObject* marker = circle.Get();
  if (!start || !end || !picture || !marker) return;
  if (!isVisible) {
    progressCurrent = 0;
    return;
  }
  // A length of 0, from a missing or coinciding end at Show, is measured again until the points
  // lie apart.
  if (distance <= 0) distance = Distance3(start->Position(), end->Position());
  const float step = Time().deltaTime * speedAnimation;
  progressCurrent += moveForward ? step : -step;
  // Two points on one spot make no stroke: the hand rests on them.
  float t = distance > 0 ? progressCurrent / distance : 0;
  // Only t is clamped at a turn. With distance 4 and progress 4.2, t is 1.05: the hand turns,
  // raises onRelease and is drawn at the end; a step of 0.2 back then gives exactly 1.
  if (moveForward && t > 1) {
    moveForward = false;
    onRelease.Invoke();
    t = 1;
  } else if (!moveForward && t < 0) {
    moveForward = true;
    onPress.Invoke();
    t = 0;
  }
  const float factor = std::clamp(Evaluate(progressCurve, t), 0.0f, 1.0f);
  // Both positions are read every frame, so the stroke follows moving objects although distance
  // keeps its earlier value.
  picture->SetPosition(Lerp(start->Position(), end->Position(), factor));
  marker->SetPosition(start->Position());
}

}  // namespace gf
