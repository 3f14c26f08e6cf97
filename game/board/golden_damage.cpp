/*
 * Tests the lower threshold first, because a health of 2 passes both.
 */
#include "game/board/golden_damage.h"

namespace gf {

GoldenLook LookAfterHit(int health, GoldenLook current) {
  if (health <= 2) return GoldenLook::VeryDamaged;
  if (health <= 5) return GoldenLook::Damaged;
  return current;
}

}  // namespace gf
