#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class EdgeCollider;
class LineRenderer;
class WallSocket;

// One drawn wall: a line and an edge collider (its object tagged "WallCollider") from a socket toward the socket
// facing it, over the socket's wall length. Both take world coordinates, so the wall's object stays at the world
// origin, unturned and unscaled.
class WallView : public Component {
 public:
  // Scene-set, in the wall template.
  Ref<LineRenderer> lineRenderer;
  Ref<EdgeCollider> edgeCollider;

  WallSocket* From() const { return from_.Get(); }
  WallSocket* To() const { return to_.Get(); }

  // Stores both sockets, then UpdateView().
  void Initialize(WallSocket& from, WallSocket& to);
  // Places the line and the collider from `from` over its wall length toward `to`.
  void UpdateView();

 private:
  Ref<WallSocket> from_;
  Ref<WallSocket> to_;
};

}  // namespace gf
