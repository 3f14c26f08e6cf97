#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "game/board/golden_damage.h"
#include "game/board/shape.h"

namespace gf {

class ParticleEffect;

// A bonus piece that pays gems instead of currency: balls credit nothing for striking it, and it cannot be
// dragged, merged or sold. Every hit costs it one health; it cracks at 5 and again at 2, and at 0 it breaks and
// pays a random number of gems from the GemsAwarded range. Only its cell is saved: a restored one starts again
// at full health.
class GoldenShape : public Shape {
 public:
  static constexpr std::string_view kGemSource = "GemShape";

  // Scene-set.
  int32_t startHealth = 8;  // hits it takes to break
  Ref<ParticleEffect> explosionParticles;
  Ref<ParticleEffect> hitParticles;
  Ref<ParticleEffect> impactParticles;
  std::string damagedSprite;      // shown once health is 5 or less
  std::string veryDamagedSprite;  // shown once health is 2 or less

  int32_t Health() const { return health; }
  GoldenLook Look() const { return look_; }

  // One hit: the squash, one health less (breaking at 0), the cracked look for the health left, the hit
  // particles and "GemHit".
  void HandleCollision(Ball& ball) override;
  // Records the cell and moves the shape onto it.
  void OnCellSet(GridCell& gridCell) override;
  // Off the board (saved), the gems paid and logged, the explosion left behind to finish, "GemPop".
  void Die();

 protected:
  // Full health, the impact particles and "GemHit".
  void OnInitialize() override;

 private:
  void ShowLook(GoldenLook look);
  void ReleaseExplosion();

  int32_t health = 0;
  GoldenLook look_ = GoldenLook::Intact;
};

}  // namespace gf
