#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace gf {

// What the pointer hit at one point: the topmost UI element or world object, or none.
struct RaycastResult {
  Ref<SceneObject> object;
  bool isUi = false;
  Vec2 screenPosition;  // pixels, origin top-left, y down
  Vec2 worldPosition;   // the pointer's point in the world through the camera

  SceneObject* Object() const { return object.Get(); }
};

// The state of the one pointer (the mouse, or the first finger), handed to every pointer handler.
// Objects are checked references: one destroyed during a gesture reads as none.
struct PointerEventData {
  Vec2 position;        // screen pixels, origin top-left, y down
  Vec2 delta;           // screen pixels moved since the previous pointer event
  Vec2 pressPosition;   // screen pixels where the pointer went down
  Vec2 canvasPosition;  // the position in reference-resolution canvas units (origin bottom-left, y up)
  Vec2 worldPosition;   // the position in the world through the camera

  RaycastResult pointerPressRaycast;    // what was hit when the pointer went down
  RaycastResult pointerCurrentRaycast;  // what is under the pointer now

  Ref<SceneObject> pointerPress;          // the object that took the press (its down or click handler)
  Ref<SceneObject> rawPointerPress;       // the object hit by the press, handler or not
  Ref<SceneObject> pointerDrag;           // the object that takes begin-drag, drag and end-drag
  Ref<SceneObject> pointerEnter;          // the topmost object the pointer is over
  std::vector<Ref<SceneObject>> hovered;  // pointerEnter and its ancestors that have been told of the entry

  bool isDown = false;
  bool dragging = false;
  // True from the press until the pointer moves past the drag threshold; a release then clicks.
  bool eligibleForClick = false;

  // The topmost object currently under the pointer, or null.
  SceneObject* HoveredObject() const { return pointerCurrentRaycast.Object(); }
};

}  // namespace gf
