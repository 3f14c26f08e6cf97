/*
 * Turns mouse, touch and world-point input into pointer events for components. Each new position
 * is hit tested, UI before world, then the hover chain is updated, and then press, drag, release
 * and click go to handlers found by walking up from the object hit. The whole gesture lives in
 * data_, which handlers receive by reference, so the order in which its fields change decides what
 * a handler sees. Touch, world-point and tap calls all end in PointerDown, PointerMove and
 * PointerUp.
 */
#include "engine/input/pointer_input.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatch.h"
#include "engine/input/pointer_handlers.h"
#include "engine/input/world_raycaster.h"
#include "engine/ui/ui_layout.h"

namespace gf {

namespace {

Ref<SceneObject> RefTo(SceneObject* object) { return object ? object->Self() : Ref<SceneObject>(); }

// The nearest object that is an ancestor of both (or one of them); null when they share none.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  // Climbing from a upwards makes the first match the nearest shared object.
  for (SceneObject* up = a; up; up = up->Parent())
    for (SceneObject* other = b; other; other = other->Parent())
      if (up == other) return up;
  return nullptr;
}

}  // namespace

PointerInput::PointerInput(Scene& scene) : scene_(&scene) {}

void PointerInput::SetCamera(Camera* camera) { camera_ = camera ? camera->RefAs<Camera>() : Ref<Camera>(); }

std::optional<Vec2> PointerInput::ScreenToWorld(Vec2 screenPixels) const {
  if (!camera_) return std::nullopt;
  return camera_->ScreenToWorld(screenPixels, scene_->ScreenSize());
}

std::optional<Vec2> PointerInput::WorldToScreen(Vec2 worldPoint) const {
  if (!camera_) return std::nullopt;
  return camera_->WorldToScreen(worldPoint, scene_->ScreenSize());
}

// Without a camera the UI is still tested, but worldPosition keeps its default and no world object
// is hit. The draw list is rebuilt on every call, so UI changes made since the last event count.
RaycastResult PointerInput::Raycast(Vec2 screenPixels) {
  RaycastResult result;
  result.screenPosition = screenPixels;
  const std::optional<Vec2> world = ScreenToWorld(screenPixels);
  if (world) result.worldPosition = *world;
  BuildUiDrawList(*scene_, drawList_);
  if (SceneObject* ui = RaycastUi(drawList_, screenPixels)) {
    result.object = ui->Self();
    result.isUi = true;
    return result;
  }
  if (world && raycaster_) {
    worldHits_.clear();
    raycaster_->OverlapPoint(*world, worldHits_);
    result.object = RefTo(TopmostWorldHit(worldHits_));
  }
  return result;
}

void PointerInput::UpdatePosition(Vec2 screenPixels) {
  // Must come before the position is overwritten.
  data_.delta = screenPixels - data_.position;
  data_.position = screenPixels;
  const Vec2 screen = scene_->ScreenSize();
  const float scale = reference.ScaleFactor(screen);
  // Flips y and divides by the scale: on a screen 1080 pixels high at scale 2, pixel (200, 80)
  // becomes (100, 500).
  data_.canvasPosition = {screenPixels.x / scale, (screen.y - screenPixels.y) / scale};
  data_.pointerCurrentRaycast = Raycast(screenPixels);
  data_.worldPosition = data_.pointerCurrentRaycast.worldPosition;
}

bool PointerInput::PastDragThreshold() const {
  const float scale = reference.ScaleFactor(scene_->ScreenSize());
  // Compared in canvas units, so the same threshold suits different resolutions: 30 pixels at
  // scale 2 count as 15. Reaching the threshold exactly is enough.
  return Distance(data_.position, data_.pressPosition) / scale >= dragThreshold;
}

void PointerInput::ExitAllHovered() {
  // The list is taken out first, so exit handlers find hovered already empty and cannot disturb
  // this loop. Destroyed objects read as null and are skipped.
  std::vector<Ref<SceneObject>> leaving = std::move(data_.hovered);
  data_.hovered.clear();
  for (const auto& ref : leaving)
    ExecuteOn<IPointerExitHandler>(ref.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
}

// Exits the objects the pointer left and enters the ones it reached, leaving the shared ancestors alone.
void PointerInput::UpdateHover(SceneObject* target) {
  // Null when nothing was hovered or when the hovered object has been destroyed. In the second
  // case its surviving ancestors are still in hovered: they get their exit here, and any that lie
  // above the new target are then entered afresh.
  SceneObject* previous = data_.pointerEnter.Get();
  if (!target || !previous) {
    ExitAllHovered();
    if (!target) {
      data_.pointerEnter.Reset();
      return;
    }
  }
  if (previous == target) return;
  SceneObject* common = CommonRoot(previous, target);
  for (SceneObject* at = previous; at && at != common; at = at->Parent()) {
    ExecuteOn<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    std::erase_if(data_.hovered, [&](const Ref<SceneObject>& ref) { return ref.Get() == at || !ref; });
  }
  // Set between the two loops: exit handlers still see the old object, enter handlers the new one.
  data_.pointerEnter = target->Self();
  for (SceneObject* at = target; at && at != common; at = at->Parent()) {
    ExecuteOn<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    data_.hovered.push_back(at->Self());
  }
}

void PointerInput::PointerDown(Vec2 screenPixels) {
  // A press during a press first ends the running gesture at its last position, so its handlers
  // get their up and end-drag.
  if (data_.isDown) PointerUp(data_.position);
  UpdatePosition(screenPixels);
  data_.isDown = true;
  data_.dragging = false;
  data_.eligibleForClick = true;
  data_.pressPosition = screenPixels;
  // The jump from the last position to the press is not movement of this gesture.
  data_.delta = {};
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  UpdateHover(data_.HoveredObject());

  SceneObject* hit = data_.HoveredObject();
  onPress.Invoke(hit);
  // The nearest down handler takes the press. Only if there is none does the nearest click handler
  // take it, so that Release has an object to compare for the click.
  SceneObject* pressed = FindEventHandler<IPointerDownHandler>(hit);
  if (pressed)
    ExecuteOn<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  else
    pressed = FindEventHandler<IPointerClickHandler>(hit);
  // Recorded after OnPointerDown has run, so a down handler reads these three as unset and should
  // use pointerPressRaycast.
  data_.pointerPress = RefTo(pressed);
  data_.rawPointerPress = RefTo(hit);
  data_.pointerDrag = RefTo(FindEventHandler<IDragHandler>(hit));
}

void PointerInput::PointerMove(Vec2 screenPixels) {
  UpdatePosition(screenPixels);
  UpdateHover(data_.HoveredObject());
  if (!data_.isDown) return;
  // eligibleForClick also marks that the threshold has not been crossed yet, so this block runs at
  // most once per press.
  if (!data_.dragging && data_.eligibleForClick && PastDragThreshold()) {
    // Past the threshold the gesture is a drag, never a click, whether or not something can be dragged.
    data_.eligibleForClick = false;
    if (SceneObject* drag = data_.pointerDrag.Get()) {
      ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
      data_.dragging = true;
    }
    SceneObject* press = data_.pointerPress.Get();
    // A pressed object that is not the one dragged gets its up now and is forgotten, so Release
    // sends it neither a second up nor a click. An object that is both keeps its press until
    // Release.
    if (press && press != data_.pointerDrag.Get()) {
      ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.pointerPress.Reset();
      data_.rawPointerPress.Reset();
    }
  }
  if (data_.dragging) ExecuteOn<IDragHandler>(data_.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void PointerInput::PointerUp(Vec2 screenPixels) {
  if (!data_.isDown) return;
  // A release elsewhere counts as a move first, so it can itself cross the threshold and turn the
  // click into a short drag.
  if (screenPixels != data_.position) PointerMove(screenPixels);
  Release();
}

void PointerInput::Release() {
  SceneObject* press = data_.pointerPress.Get();
  ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // Looked up after the up handlers have run. A click needs the object that took the press to be
  // also the nearest click handler under the pointer now.
  SceneObject* clickTarget = FindEventHandler<IPointerClickHandler>(data_.HoveredObject());
  if (press && press == clickTarget && data_.eligibleForClick)
    ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging)
    ExecuteOn<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared last, so the up, click and end-drag handlers still see the state of the gesture.
  data_.isDown = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress.Reset();
  data_.rawPointerPress.Reset();
  data_.pointerDrag.Reset();
}

void PointerInput::PointerDownAtWorld(Vec2 worldPoint) {
  if (const std::optional<Vec2> screen = WorldToScreen(worldPoint)) PointerDown(*screen);
}
void PointerInput::PointerMoveAtWorld(Vec2 worldPoint) {
  if (const std::optional<Vec2> screen = WorldToScreen(worldPoint)) PointerMove(*screen);
}
void PointerInput::PointerUpAtWorld(Vec2 worldPoint) {
  if (const std::optional<Vec2> screen = WorldToScreen(worldPoint)) PointerUp(*screen);
}

void PointerInput::TouchDown(int64_t fingerId, Vec2 screenPixels) {
  // The first finger down owns the pointer; others are ignored until it lifts.
  if (finger_) return;
  finger_ = fingerId;
  PointerDown(screenPixels);
}

void PointerInput::TouchMove(int64_t fingerId, Vec2 screenPixels) {
  if (finger_ == fingerId) PointerMove(screenPixels);
}

void PointerInput::TouchUp(int64_t fingerId, Vec2 screenPixels) {
  if (finger_ != fingerId) return;
  finger_.reset();
  PointerUp(screenPixels);
  // Unlike a mouse, a lifted finger is over nothing, so the hover chain is exited too.
  ExitAllHovered();
  data_.pointerEnter.Reset();
}

std::optional<Vec2> PointerInput::ScreenPointOf(const SceneObject& object) const {
  // UI objects are placed by layout, so the centre of their rectangle is used; anything else goes
  // through the camera and gives nothing without one.
  if (const std::optional<UiPlacement> placement = PlacementOf(object))
    return placement->toScreen.Apply(placement->rect.Center());
  return WorldToScreen(object.Position().XY());
}

SceneObject* PointerInput::Tap(SceneObject& target) {
  const std::optional<Vec2> point = ScreenPointOf(target);
  if (!point) return nullptr;
  PointerDown(*point);
  // Read before the release, whose handlers may change the scene. It differs from the target when
  // something covers that point or the target itself cannot be hit.
  SceneObject* hit = data_.HoveredObject();
  PointerUp(*point);
  return hit;
}

SceneObject* PointerInput::Tap(std::string_view objectName) {
  SceneObject* target = scene_->FindByName(objectName);
  if (!target) {
    log::Error("Tap: no object named '{}'", objectName);
    return nullptr;
  }
  return Tap(*target);
}

}  // namespace gf
