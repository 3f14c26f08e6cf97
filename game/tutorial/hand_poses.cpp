/*
 * Turns a hand's events into a pose and an opacity: the listeners made by Connect only set flags
 * and a timer, and Update turns those into sprite and alpha every frame.
 */
#include "game/tutorial/hand_poses.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/tutorial/tutorial_hand.h"
#include "game/tutorial/tutorial_hand_moving.h"

namespace gf {

void HandPoses::Connect() {
  TutorialHand* hand = source.Get();
  if (!hand) return;
  show_ = hand->onShow.Subscribe([this] { shown_ = true; });
  hide_ = hand->onHide.Subscribe([this] { shown_ = false; });
  press_ = hand->onPress.Subscribe([this] {
    pressedFor_ = pressSeconds;
    holding_ = holdsPress;
  });
  clear_ = hand->onClear.Subscribe([this] {
    holding_ = false;
    pressedFor_ = 0;
  });
  // Only a moving hand has onRelease; with any other source, a held press ends on onClear alone.
  if (auto* moving = dynamic_cast<TutorialHandMoving*>(hand))
    release_ = moving->onRelease.Subscribe([this] { holding_ = false; });
}

void HandPoses::Update() {
  const float dt = Time().deltaTime;
  pressedFor_ = std::max(0.0f, pressedFor_ - dt);
  // With fadeSeconds at 0.25 and a frame of 0.05 s the step is 0.2, so a full fade takes five
  // frames. A fadeSeconds of 0 gives a step of 1, an instant change without dividing by zero.
  const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
  alpha_ = std::clamp(alpha_ + (shown_ ? step : -step), 0.0f, 1.0f);
  Apply();
}

void HandPoses::Apply() {
  const std::string& pose = Pressed() ? pressedPose : upPose;
  if (SpriteRenderer* world = sprite.Get()) {
    world->sprite = pose;
    world->color.a = alpha_;
  }
  if (Image* ui = image.Get()) {
    ui->sprite = pose;
    ui->color.a = alpha_;
  }
}

}  // namespace gf
