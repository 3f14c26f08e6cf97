#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class BallAnimator;
class Shape;
class TrailRenderer;

// A falling ball. Every strike on a paying shape credits the shape's earning (through GameController::AddPoints,
// with the ball's own wave), and every strike on a shape or a wall costs one health point and shrinks it; it
// breaks at zero health or once it has fallen below KillY. Never saved.
//
// While it lives, 1 <= Health() <= startHealth and its uniform scale is Health() x (startScale / startHealth).
class Ball : public GameBehaviour {
 public:
  static constexpr std::string_view kShapeColliderTag = "ShapeCollider";
  static constexpr std::string_view kWallColliderTag = "WallCollider";
  static constexpr std::string_view kBallColliderTag = "BallCollider";

  Ref<BallAnimator> ballAnimator;
  // Its width multiplier follows the ball's scale.
  Ref<TrailRenderer> trailRenderer;
  int startHealth = 1;
  float startScale = 1;

  int Health() const { return health_; }
  // The wave the ball was spawned in; only strikes of current-wave balls feed that wave's average.
  int Wave() const { return wave_; }
  void SetWave(int wave) { wave_ = wave; }

  // Sets the wave, startHealth, startScale and health (in that order), then SetScale(scale).
  void SetOptions(int health, float scale, int wave);
  // Local scale (s, s, 1); the trail's width multiplier becomes its authored value x s.
  void SetScale(float scale);
  // Credits one strike on the shape: nothing for none or a shape that pays no currency (a golden shape).
  void HandleCollision(Shape* shape);
  // One health point less; breaks at zero, otherwise shrinks to health x (startScale / startHealth).
  void OnTakeDamage();
  // Destroys the ball's object (at the end of this frame); nothing is credited or reported.
  void OnDeath();

  void OnCollisionEnter(const Collision& collision) override;

 protected:
  // Caches the placement, shows a random face, reads the trail's authored width multiplier.
  void OnInitialize() override;
  // Below KillY the ball breaks.
  void Update() override;

 private:
  SceneObject* thisTransform_ = nullptr;
  float baseTrailWidth_ = 1;
  int health_ = 1;
  int wave_ = 0;
};

}  // namespace gf
