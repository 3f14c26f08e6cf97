#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"

namespace gf {

class Camera;
class IWorldRaycaster;
class Scene;

// Turns one pointer (the mouse, or the first finger) into pointer events on the scene's objects. The front
// end feeds it screen pixels (origin top-left, y down); a headless script calls the same entry points.
// Events are delivered at once, from the call, to the handlers of the object hit (see pointer_handlers.h).
//
// Hit testing: the UI first (the topmost raycast-target element in draw order, see RaycastUi), then the
// world through the raycaster, topmost by sorting layer and order (TopmostWorldHit).
// A gesture: down presses the object hit; moving past dragThreshold (reference-resolution units) cancels
// the click, begins a drag on the draggable object under the press (the press's own object or an ancestor)
// and drags it on every move; up releases, clicks when the press and the release found the same click
// handler without a drag, and ends the drag. Hover enter and exit follow the topmost object under the pointer.
class PointerInput {
 public:
  // scene must outlive this.
  explicit PointerInput(Scene& scene);

  // The camera that turns screen points into world points, held by a checked reference (null: none). Without
  // one there are no world positions and no world hits.
  void SetCamera(Camera* camera);
  // Borrowed; it must outlive this or be set back to null. Without one there are no world hits.
  void SetWorldRaycaster(IWorldRaycaster* raycaster) { raycaster_ = raycaster; }

  // Raised on every press with the topmost object under it (null: nothing), before the object hears the press;
  // the text input ends an edit on a press elsewhere.
  Event<SceneObject*> onPress;

  // The reference canvas in which the drag threshold and PointerEventData::canvasPosition are measured.
  CanvasScaler reference;
  float dragThreshold = 10;

  // The mouse, or any single pointer. A down while already down first releases where the pointer was. An up
  // at a new position moves there first, as a finger does before it lifts; an up without a down does nothing.
  // A move without a press only updates the hover.
  void PointerDown(Vec2 screenPixels);
  void PointerMove(Vec2 screenPixels);
  void PointerUp(Vec2 screenPixels);
  // The same at world points, through the camera (nothing happens without one).
  void PointerDownAtWorld(Vec2 worldPoint);
  void PointerMoveAtWorld(Vec2 worldPoint);
  void PointerUpAtWorld(Vec2 worldPoint);

  // Touches: only the first finger down drives the pointer until it lifts; other fingers are ignored. A lifted
  // finger leaves the screen, so the hover ends with it.
  void TouchDown(int64_t fingerId, Vec2 screenPixels);
  void TouchMove(int64_t fingerId, Vec2 screenPixels);
  void TouchUp(int64_t fingerId, Vec2 screenPixels);

  // Presses and releases at the object's screen point (a UI element's centre, a world object's position),
  // as a finger would: whatever is on top there takes the tap. Returns the object the tap hit (the target,
  // one of its children, or something covering it), or null when nothing was hit or the object has no
  // screen point.
  SceneObject* Tap(SceneObject& target);
  // The same for the first object of this name; null (and a log line) when there is none.
  SceneObject* Tap(std::string_view objectName);
  // A UI element's centre on screen, or a world object's position through the camera.
  std::optional<Vec2> ScreenPointOf(const SceneObject& object) const;

  // Whether the desktop's own mouse cursor should show; the window front end follows this each frame. A component
  // that draws a cursor of its own hides it while it runs.
  void SetSystemCursorShown(bool shown) { systemCursorShown_ = shown; }
  bool SystemCursorShown() const { return systemCursorShown_; }

  // What lies under a screen point now, without sending anything.
  RaycastResult Raycast(Vec2 screenPixels);
  const PointerEventData& EventData() const { return data_; }
  // The topmost object under the pointer at the last event, or null.
  SceneObject* HoveredObject() const { return data_.HoveredObject(); }

 private:
  std::optional<Vec2> ScreenToWorld(Vec2 screenPixels) const;
  std::optional<Vec2> WorldToScreen(Vec2 worldPoint) const;
  void UpdatePosition(Vec2 screenPixels);
  void UpdateHover(SceneObject* target);
  void ExitAllHovered();
  void Release();
  bool PastDragThreshold() const;

  Scene* scene_;
  Ref<Camera> camera_;
  IWorldRaycaster* raycaster_ = nullptr;
  PointerEventData data_;
  std::optional<int64_t> finger_;
  std::vector<UiDrawItem> drawList_;
  std::vector<SceneObject*> worldHits_;
  bool systemCursorShown_ = true;
};

}  // namespace gf
