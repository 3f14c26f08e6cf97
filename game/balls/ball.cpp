/*
 * Runs a ball from its options to its end. SetOptions fixes the health and scale that later damage
 * is measured against. OnCollisionEnter sorts a contact by tag, credits points if it was a shape,
 * then takes one health point, which shrinks or ends the ball. Update ends a ball that falls too
 * low, and both ends go through OnDeath.
 */
#include "game/balls/ball.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/balls/ball_animator.h"
#include "game/balls/strike_points.h"
#include "game/board/draggable_shape.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

void Ball::OnInitialize() {
  thisTransform_ = &Object();
  if (BallAnimator* animator = ballAnimator.Get()) animator->SetRandomSprite();
  // The multiplier found here is the base for SetScale, which overwrites the renderer's own value.
  if (TrailRenderer* trail = trailRenderer.Get()) baseTrailWidth_ = trail->widthMultiplier;
}

void Ball::SetOptions(int health, float scale, int wave) {
  wave_ = wave;
  startHealth = health;
  startScale = scale;
  health_ = health;
  SetScale(scale);
}

void Ball::SetScale(float scale) {
  Object().SetLocalScale({scale, scale, 1});
  if (TrailRenderer* trail = trailRenderer.Get()) trail->widthMultiplier = baseTrailWidth_ * scale;
}

void Ball::HandleCollision(Shape* shape) {
  auto* paying = dynamic_cast<DraggableShape*>(shape);
  GameController* controller = gameController();
  if (!paying || !controller) return;
  const float multiplier = controller->CurrencyBoostActive
                               ? static_cast<float>(gameSettings().CurrencyBoostSettings.CurrencyMultiplier)
                               : 1.0f;
  controller->AddPoints(wave_, StrikePoints(paying->Earning(), multiplier));
}

void Ball::OnTakeDamage() {
  --health_;
  if (health_ <= 0) {
    OnDeath();
    return;
  }
  // The division first, in single precision, as the designer's formula has it.
  SetScale(static_cast<float>(health_) * (startScale / static_cast<float>(startHealth)));
}

void Ball::OnDeath() { GetScene().Destroy(Object()); }

void Ball::OnCollisionEnter(const Collision& collision) {
  // Destruction waits for the end of the frame, so a broken ball can still touch things; this
  // check keeps it from earning again.
  if (!collision.collider || Object().IsBeingDestroyed()) return;
  SceneObject& struck = collision.collider->Object();
  if (struck.CompareTag(kShapeColliderTag)) {
    SceneObject* parent = struck.Parent();
    Shape* shape = parent ? parent->GetComponent<Shape>() : nullptr;
    if (!shape) {
      log::Error("'{}' is tagged {} but its parent carries no Shape", struck.Name(), kShapeColliderTag);
      return;
    }
    // The earning is read before the shape reacts, so any change the shape makes to itself cannot
    // affect the pay for this strike.
    HandleCollision(shape);
    shape->HandleCollision(*this);
    OnTakeDamage();
  } else if (struck.CompareTag(kWallColliderTag)) {
    OnTakeDamage();
  } else {
    return;
  }
  if (BallAnimator* animator = ballAnimator.Get()) animator->SetRandomSprite();
}

void Ball::Update() {
  if (!IsInitialized()) return;
  if (thisTransform_->Position().y < static_cast<float>(gameSettings().KillY)) OnDeath();
}

}  // namespace gf
