#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation_list.h"
#include "game/core/setting_types.h"

namespace gf {

class GridCell;
class SceneObject;
class SpriteRenderer;
class TweenManager;

// Plays a shape's animations on its sprite: idle blinks, the hit squash, slides between cells, the merge
// bounce, and the spawn, drag and merge tweens that the scene declares on the sprite's object ("Shape_Drag",
// "Shape_Spawn", "FreeShape_Spawn", "Shape_Merge", "Shape_Hit"; "Blink" on its direct children). The sprite moves
// on its own: the shape's object stays where it is until a completion action moves it.
//
// "A tween plays on the sprite" means one of the TweenAnimations declared on the sprite's object, or a slide or
// merge bounce of this animator, is playing: the squash and the blinks wait for those.
class ShapeAnimator : public Component {
 public:
  using Completion = std::function<void()>;

  static constexpr float kMoveSeconds = 0.125f;
  static constexpr std::string_view kMergePopTween = "Shape_Merge";
  static constexpr float kMergeShakeSeconds = 0.25f;

  // The shape's picture; its object carries the shape's tweens, its direct children the blink tweens.
  Ref<SpriteRenderer> sprite;
  // Seconds between two idle blinks.
  MinMaxFloat idleDelay{2, 6};
  // Seconds left until the next blink.
  float idleTimer = 0;
  // Makes the slides and bounces.
  Ref<TweenManager> tweens;

  // Set when a merge animation starts, never cleared: the shape is destroyed when the merge ends.
  bool IsMerging() const { return isMerging_; }
  // True while the merge bounce runs, and on the shape the merge made while its "Shape_Merge" pop plays: to a
  // player both are the merge still under way, so neither takes a drop.
  bool InMergeAnimation() const;

  // Slides the sprite onto the cell in 0.125 s (in-out quadratic), then runs the completion, puts the sprite
  // back at the shape's origin and squashes. The completion runs first, so one that moves the shape onto the
  // cell leaves the sprite exactly where it was.
  void MoveTo(GridCell& cell, Completion completion = {});
  // The merge bounce: out to cell + direction, a shake, and into the cell, 0.5 s in all; then the completion.
  void MergeShape(GridCell& cell, Vec3 direction, Completion completion = {});
  // Requests the hit squash: a squash still waiting is cancelled, and the new one plays once no tween runs on
  // the sprite's object, so a burst of hits yields one squash.
  void OnShake();
  // Cancels a waiting squash and restarts "Shape_Drag".
  void OnDragStart();
  // Plays "Shape_Drag" backwards.
  void OnDragEnd();
  void OnSpawn();
  void OnFreeShapeSpawn();
  void OnMergeCompleted();
  // Restarts "Blink" on every direct child of the sprite's object.
  void PlayBlink();

 protected:
  void Start() override;
  void Update() override;

 private:
  SceneObject* SpriteObject() const;
  bool SpriteIsTweening();
  void RestartOnSprite(std::string_view id) const;
  Routine Squash();

  std::vector<TweenHandle> moves_;  // slides and bounces, until they stop playing
  TweenAnimationList spriteTweens_;
  bool isMerging_ = false;
};

}  // namespace gf
