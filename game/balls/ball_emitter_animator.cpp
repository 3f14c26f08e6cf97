/*
 * Moves and colours the turret: it turns to an angle, recoils at a shot, wears the current theme
 * and plays the frenzy. A frenzy has two phases: StartFrenzy swings the turret to one end of its
 * range, and when that swing completes StartSequence begins an endless sweep between both ends.
 * isFrenzying_ links the parts, as it holds back theme colours and adds particles to shots until
 * StopFrenzy clears it. Without a tween manager nothing turns, but the colours and particles still
 * work.
 */
#include "game/balls/ball_emitter_animator.h"

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/themes/theme_controller.h"

namespace gf {

TweenManager* BallEmitterAnimator::Tweens() const {
  return gameController() ? gameController()->services.tweens : nullptr;
}

float BallEmitterAnimator::SweepAngle() const {
  return gameSettings().WaveSettings.BallSpawnSettings.SpawnerHalfAngle.max;
}

float BallEmitterAnimator::SweepSeconds() const { return gameSettings().TurretFrenzySettings.FrenzyRotationSeconds; }

void BallEmitterAnimator::OnInitialize() {
  // A restart in the middle of a frenzy must not keep the frenzy tint as the turret's own colour.
  if (isFrenzying_) StopFrenzy();
  frenzySequence_.Kill();
  frenzySequence_ = {};
  // The scene's colour is taken once: later the pieces may wear a theme's.
  if (SpriteRenderer* base = BaseRenderer.Get(); base && !sceneColor_) sceneColor_ = base->color;
  if (ThemeController* themes = gameController()->ThemeController)
    themeChanged_ = themes->OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
  // Dresses the turret at once instead of waiting for the next theme change. It must follow the
  // capture of the scene's colour, which is the fallback for a theme without a tint.
  OnThemeChanged();
}

void BallEmitterAnimator::OnThemeChanged() {
  const ThemeController* themes = gameController() ? gameController()->ThemeController : nullptr;
  const ThemeController::TurretTheme* theme = themes ? themes->GetCurrentTurretTheme() : nullptr;
  // A theme may leave out single pieces: an empty sprite name keeps the turret's own sprite for
  // that piece.
  const auto pick = [](const std::string& themed, const std::string& own) { return themed.empty() ? own : themed; };
  if (SpriteRenderer* base = BaseRenderer.Get())
    base->sprite = theme ? pick(theme->BaseSprite, baseSprite) : baseSprite;
  if (SpriteRenderer* barrel = BarrelRenderer.Get())
    barrel->sprite = theme ? pick(theme->BarrelSprite, barrelSprite) : barrelSprite;
  if (SpriteRenderer* under = UnderbarrelRenderer.Get())
    under->sprite = theme ? pick(theme->UnderBarrelSprite, underBarrelSprite) : underBarrelSprite;
  // Stored even during a frenzy, because StopFrenzy paints the turret with it.
  defaultColor_ = theme && theme->Tint ? *theme->Tint : sceneColor_.value_or(defaultColor_);
  // A frenzy keeps its tint; it ends in the new theme's colour.
  if (!isFrenzying_) SetColor(defaultColor_);
}

void BallEmitterAnimator::SetColor(Color color) {
  for (const Ref<SpriteRenderer>& piece : {BaseRenderer, BarrelRenderer, UnderbarrelRenderer})
    if (SpriteRenderer* renderer = piece.Get()) renderer->color = color;
}

// Does not check for a frenzy, so the caller must hold back turns while one runs, or this turn
// would compete with the sweep.
void BallEmitterAnimator::RotateTo(float angle) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  // A newer turn replaces one still under way, so two turns never pull the turret against each other.
  turn_.Kill();
  turn_ = tweens->Rotate(Object(), angle, animationTime, RotateMode::Shortest).SetEase(rotateEaseType);
}

void BallEmitterAnimator::Shoot() {
  if (TweenAnimation* recoil = barrelShootAnimation.Get()) recoil->Restart();
  if (isFrenzying_)
    if (ParticleEffect* particles = frenzyParticles.Get()) particles->Play();
}

void BallEmitterAnimator::StartFrenzy() {
  TweenManager* tweens = Tweens();
  if (tweens) {
    turn_.Kill();
    openingSwing_.Kill();
    // The swing may outlast this component, so the completion callback keeps a Ref and tests it
    // before use.
    const Ref<BallEmitterAnimator> self = RefAs<BallEmitterAnimator>();
    openingSwing_ = tweens->Rotate(Object(), SweepAngle(), SweepSeconds(), RotateMode::Shortest)
                        .SetEase(Ease::OutQuad)
                        .OnComplete([self] {
                          if (self) self->StartSequence();
                        });
  }
  if (ParticleEffect* ring = ringParticles.Get()) ring->Play();
  SetColor(frenzyColor);
  isFrenzying_ = true;
}

void BallEmitterAnimator::StartSequence() {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  const float angle = SweepAngle();
  const float seconds = SweepSeconds();
  frenzySequence_.Kill();
  frenzySequence_ = tweens->NewSequence();
  // Starts at the positive end, where the opening swing stopped, and returns there, so the loop
  // restarts without a jump. With an angle of 60 and 2 seconds, the turret goes from 60 to -60 and
  // back to 60 in 4 seconds.
  frenzySequence_.Append(tweens->Rotate(Object(), -angle, seconds, RotateMode::Shortest).SetEase(Ease::InOutQuad))
      .Append(tweens->Rotate(Object(), angle, seconds, RotateMode::Shortest).SetEase(Ease::InOutQuad))
      .SetLoops(kEndless, LoopType::Restart);
}

// Kills both motions because the frenzy may end in either phase. The turret stays at the angle it
// has reached; turning it back is left to the caller.
void BallEmitterAnimator::StopFrenzy() {
  frenzySequence_.Kill();
  openingSwing_.Kill();
  if (ParticleEffect* ring = ringParticles.Get()) ring->Stop();
  SetColor(defaultColor_);
  isFrenzying_ = false;
}

}  // namespace gf
