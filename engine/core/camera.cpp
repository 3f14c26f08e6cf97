/*
 * Converts between screen pixels and world units through fractions of the visible rectangle. Both
 * directions start from VisibleWorldRect, so the stored aspect, not the screen's own shape, sets
 * the horizontal scale.
 */
#include "engine/core/camera.h"

#include "engine/core/scene_object.h"

namespace gf {

void Camera::MatchScreen(Vec2 screenSizePixels) {
  // A zero-sized screen keeps the previous aspect, which avoids a division by zero.
  if (screenSizePixels.x > 0 && screenSizePixels.y > 0) aspect = screenSizePixels.x / screenSizePixels.y;
}

Bounds Camera::VisibleWorldRect() const {
  const float height = 2 * orthographicSize;
  return Bounds::FromCenterSize(Object().Position().XY(), {height * aspect, height});
}

Vec2 Camera::ScreenToWorld(Vec2 screenPixels, Vec2 screenSizePixels) const {
  if (screenSizePixels.x <= 0 || screenSizePixels.y <= 0) return Object().Position().XY();
  const Bounds view = VisibleWorldRect();
  const float u = screenPixels.x / screenSizePixels.x;
  const float v = screenPixels.y / screenSizePixels.y;
  // v grows downwards, so it is taken off the top edge: with orthographicSize 5 at the origin, v =
  // 0.25 gives y = 5 - 0.25 * 10 = 2.5.
  return {view.min.x + u * view.Width(), view.max.y - v * view.Height()};
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screenSizePixels) const {
  const Bounds view = VisibleWorldRect();
  if (view.Width() <= 0 || view.Height() <= 0) return {};
  const float u = (world.x - view.min.x) / view.Width();
  const float v = (view.max.y - world.y) / view.Height();
  return {u * screenSizePixels.x, v * screenSizePixels.y};
}

float Camera::PixelsPerUnit(Vec2 screenSizePixels) const {
  if (orthographicSize <= 0 || screenSizePixels.y <= 0) return 0;
  return screenSizePixels.y / (2 * orthographicSize);
}

}  // namespace gf
