#pragma once

#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class EdgeCollider;

// Fits three edges to the game camera's view at every initialisation: solid left and right edges that balls
// bounce off, and a bottom edge made a trigger that lets them fall out of the field. On very wide screens the
// sides are held at maxWidth from x = 0. The edges are not refitted when the screen changes later.
class ScreenEdgeCollider : public GameBehaviour {
 public:
  Ref<EdgeCollider> leftEdgeCollider;
  Ref<EdgeCollider> rightEdgeCollider;
  Ref<EdgeCollider> bottomEdgeTrigger;
  // World units: the side edges lie no farther than this from x = 0.
  float maxWidth = 4.5f;

  // Fits the edges to GameController::GameCamera and the scene's screen size.
  void AddCollider();

 protected:
  void OnInitialize() override { AddCollider(); }
};

}  // namespace gf
