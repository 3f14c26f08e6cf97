#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class DraggableShape;
class SceneObject;
class TweenManager;

// The sell zone: shown from wave 3 on, it opens when a shape is picked up and closes when one is dropped
// elsewhere; a shape dropped on it is sold for half of what the shop asks for one more of its rank. This
// component sits on the zone's own object, which carries the "Sell_Active" tweens; the "Sell_Hover" and
// "Sell" tweens are found by id wherever they are.
class SellController : public GameBehaviour {
 public:
  // The first wave at which the zone is shown.
  static constexpr int kFirstSellWave = 3;

  // A sold shape jumps here and becomes its child.
  Ref<SceneObject> shapeTarget;
  // Scene-configured; no rule uses it.
  Ref<SceneObject> visualRoot;
  Ref<TweenManager> tweens;

  // The zone's object is active exactly from wave 3 on.
  void UpdateState();
  // Restarts "Sell_Active" on the zone: it opens.
  void OnShapePickUp();
  // Plays "Sell_Active" backwards on the zone: it closes.
  void OnShapeDrop();
  // Restarts, and plays backwards, every "Sell_Hover" tween.
  void OnSellHoverStart();
  void OnSellHoverEnd();
  // Sells the shape: it jumps into the zone and no longer stops balls, half its rank's shop price (the discount
  // included) goes to the balance, and it leaves the board and the save at once; its object goes half a second
  // later. Plays "Sell".
  void Sell(DraggableShape& shape);
  // The end of the "Sell" animation (scene wiring): closes the zone, as OnShapeDrop.
  void OnSellCompleted() { OnShapeDrop(); }

 protected:
  // Follows every wave start (OnNextWaveStarted) with UpdateState, and updates at once.
  void OnInitialize() override;

 private:
  Connection waveStarted_;
};

}  // namespace gf
