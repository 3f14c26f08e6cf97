/*
 * Draws a wall from one socket part of the way to another and gives its collider the same two
 * points.
 */
#include "game/balls/wall_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/edge_collider.h"
#include "game/balls/wall_socket.h"

namespace gf {

void WallView::Initialize(WallSocket& from, WallSocket& to) {
  from_ = from.RefAs<WallSocket>();
  to_ = to.RefAs<WallSocket>();
  UpdateView();
}

void WallView::UpdateView() {
  const WallSocket* from = from_.Get();
  const WallSocket* to = to_.Get();
  // If either socket is gone, the line and collider keep their last place.
  if (!from || !to) return;
  const Vec2 start = from->Object().Position().XY();
  // The stored length is the fraction of the way: from x = -4 to x = 4 with length 0.25, the wall
  // ends at x = -2.
  const Vec2 end = Lerp(start, to->Object().Position().XY(), from->NormalizedWallLength());
  if (LineRenderer* line = lineRenderer.Get()) {
    line->start = start;
    line->end = end;
  }
  if (EdgeCollider* edge = edgeCollider.Get()) edge->SetPoints(start, end);
}

}  // namespace gf
