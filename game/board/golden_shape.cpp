#include "game/board/golden_shape.h"

#include "engine/core/log.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/store/save_store.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/shop/gem_counter.h"

namespace gf {

namespace {
void PlayParticles(const Ref<ParticleEffect>& effect) {
  if (ParticleEffect* particles = effect.Get()) particles->Play();
}
}  // namespace

void GoldenShape::OnInitialize() {
  health = startHealth;
  look_ = GoldenLook::Intact;
  PlayParticles(impactParticles);
  PlaySound("GemHit");
}

void GoldenShape::OnCellSet(GridCell& gridCell) {
  Shape::OnCellSet(gridCell);
  Object().SetPosition(gridCell.Object().Position());
}

void GoldenShape::HandleCollision(Ball& ball) {
  Shape::HandleCollision(ball);
  // A ball may still touch a shape that broke earlier in the same frame; it has nothing left to pay.
  if (health <= 0) return;
  health -= 1;
  if (health <= 0) Die();
  ShowLook(LookAfterHit(health, look_));
  PlayParticles(hitParticles);
  PlaySound("GemHit");
}

void GoldenShape::ShowLook(GoldenLook look) {
  if (look == look_) return;
  look_ = look;
  const std::string& sprite = look == GoldenLook::VeryDamaged ? veryDamagedSprite : damagedSprite;
  ShapeAnimator* animator = shapeAnimator.Get();
  SpriteRenderer* renderer = animator ? animator->sprite.Get() : nullptr;
  if (renderer && !sprite.empty()) renderer->sprite = sprite;
}

void GoldenShape::Die() {
  GameController* controller = gameController();
  // The board without the shape and the gems it pays reach the save together.
  SaveStore::Batch batch(controller ? controller->services.saveStore : nullptr);
  if (controller && controller->ShapeController) controller->ShapeController->DestroyShape(*this, 0);
  const int gems = controller ? static_cast<int>(gameSettings().GoldenShapeSettings.GemsAwarded) : 0;
  if (controller && controller->GemCounter) controller->GemCounter->AddGems(gems, kGemSource);
  batch.Commit();
  ShowEarningsText(BigValue(static_cast<double>(gems)));
  ReleaseExplosion();
  PlaySound("GemPop");
  log::Info("[GOLDEN] Golden shape added gems: {}", gems);
}

void GoldenShape::ReleaseExplosion() {
  ParticleEffect* explosion = explosionParticles.Get();
  if (!explosion) return;
  explosion->Play();
  // Detached, the burst outlives the shape, and goes once its last particle can have died.
  SceneObject& burst = explosion->Object();
  burst.SetParent(nullptr, true);
  GetScene().Destroy(burst, explosion->duration + explosion->startLifetime.max);
}

}  // namespace gf
