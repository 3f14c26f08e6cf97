/*
 * Draws a random index into the expressions and copies that entry's drawings to the Face; with no
 * face or an empty list nothing changes.
 */
#include "game/balls/ball_animator.h"

#include "engine/core/face.h"
#include "engine/core/random.h"

namespace gf {

void BallAnimator::SetRandomSprite() {
  Face* face = spriteRenderer.Get();
  if (!face || faceSprites.empty()) return;
  const FaceSprite& picked =
      faceSprites[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(faceSprites.size())))];
  face->eyes = picked.eyes;
  face->mouth = picked.mouth;
}

}  // namespace gf
