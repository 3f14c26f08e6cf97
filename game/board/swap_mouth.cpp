/*
 * Counts down a random cooldown and, on expiry, starts a routine that plays the tween, waits, then
 * swaps the picture. Start also picks a mouth at once, so the face need not wait out the first
 * cooldown.
 */
#include "game/board/swap_mouth.h"

#include "engine/core/face.h"
#include "engine/core/frame_time.h"
#include "engine/core/random.h"
#include "engine/tween/tween_animations.h"

namespace gf {

void SwapMouth::Start() {
  timer = cooldown.GetRandom();
  ShowRandomMouth();
}

void SwapMouth::Update() {
  timer -= Time().deltaTime;
  if (timer < 0) {
    // Rearmed before the routine starts, so the next cooldown already runs during animationDelay.
    timer = cooldown.GetRandom();
    StartRoutine(Swap());
  }
}

Routine SwapMouth::Swap() {
  RestartTweenAnimations(Object(), "SwapMouth");
  co_await WaitSeconds(animationDelay);
  ShowRandomMouth();
}

void SwapMouth::ShowRandomMouth() {
  Face* shown = face.Get();
  // An empty list leaves the face's current mouth alone.
  if (!shown || mouthSprites.empty()) return;
  shown->mouth = mouthSprites[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(mouthSprites.size())))];
}

}  // namespace gf
