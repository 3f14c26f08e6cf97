/*
 * Destroys the parent of a collider tagged as a ball's, after a delay; a tagged collider without a
 * parent is left alone.
 */
#include "game/balls/kill_trigger.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/balls/ball.h"

namespace gf {

void KillTrigger::OnTriggerEnter(Collider& other) {
  if (other.Tag() != Ball::kBallColliderTag) return;
  if (SceneObject* ball = other.Object().Parent()) GetScene().Destroy(*ball, destroyAfterSeconds);
}

}  // namespace gf
