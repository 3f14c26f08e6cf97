/*
 * Turns the corners of the screen into world points, pulls them in to the width limit and lays the
 * side and bottom edges through them.
 */
#include "game/balls/screen_edge_collider.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/edge_collider.h"
#include "game/core/game_controller.h"

namespace gf {

namespace {
// The edges are authored at the world origin; map the world points in case an object was moved anyway.
void SetWorldPoints(EdgeCollider& edge, Vec2 from, Vec2 to) {
  // The collider takes its points in its object's local space, so world points go through the
  // inverse transform first.
  const SceneObject& object = edge.Object();
  edge.SetPoints(object.InverseTransformPoint(from), object.InverseTransformPoint(to));
}
}  // namespace

void ScreenEdgeCollider::AddCollider() {
  const Camera* camera = gameController() ? gameController()->GameCamera : nullptr;
  if (!camera) {
    log::Error("ScreenEdgeCollider: the game controller has no camera; the screen edges are not fitted");
    return;
  }
  const Vec2 screen = GetScene().ScreenSize();
  // Screen pixels grow downwards from the top-left corner.
  Vec2 bottomLeft = camera->ScreenToWorld({0, screen.y}, screen);
  Vec2 topLeft = camera->ScreenToWorld({0, 0}, screen);
  Vec2 topRight = camera->ScreenToWorld({screen.x, 0}, screen);
  Vec2 bottomRight = camera->ScreenToWorld({screen.x, screen.y}, screen);
  // With maxWidth 4.5, a view from x = -6 to 6 is cut to -4.5 and 4.5, while a view from -3 to 3
  // stays as it is.
  bottomLeft.x = std::max(bottomLeft.x, -maxWidth);
  topLeft.x = std::max(topLeft.x, -maxWidth);
  topRight.x = std::min(topRight.x, maxWidth);
  bottomRight.x = std::min(bottomRight.x, maxWidth);
  if (EdgeCollider* left = leftEdgeCollider.Get()) SetWorldPoints(*left, bottomLeft, topLeft);
  if (EdgeCollider* right = rightEdgeCollider.Get()) SetWorldPoints(*right, topRight, bottomRight);
  if (EdgeCollider* bottom = bottomEdgeTrigger.Get()) {
    // Uses the clamped corners, so the bottom ends exactly where the two sides begin.
    SetWorldPoints(*bottom, bottomLeft, bottomRight);
    bottom->SetTrigger(true);
  }
}

}  // namespace gf
