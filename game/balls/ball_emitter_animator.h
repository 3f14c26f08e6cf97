#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/core/game_behaviour.h"

namespace gf {

class ParticleEffect;
class SpriteRenderer;
class TweenAnimation;
class TweenManager;

// The turret's look: it turns its own object to the wave's angle, recoils the barrel on every shot, and during a
// frenzy tints the three pieces, plays the particles and sweeps from +A to -A and back without end (A = the
// largest SpawnerHalfAngle, one sweep per FrenzyRotationSeconds).
class BallEmitterAnimator : public GameBehaviour {
 public:
  // Scene-set.
  Ref<TweenAnimation> barrelShootAnimation;  // the recoil, restarted on every shot
  Ref<SpriteRenderer> BarrelRenderer;
  Ref<SpriteRenderer> UnderbarrelRenderer;
  Ref<SpriteRenderer> BaseRenderer;
  Ref<ParticleEffect> frenzyParticles;  // on each shot during a frenzy
  Ref<ParticleEffect> ringParticles;    // for the whole frenzy
  float animationTime = 0.5f;           // seconds of a normal turn
  Ease rotateEaseType = Ease::InOutQuad;
  Color frenzyColor;
  // The turret's sprites for a theme that names none of its own (and for a scene without themes).
  std::string baseSprite = "turret.base";
  std::string barrelSprite = "turret.barrel";
  std::string underBarrelSprite = "turret.underbarrel";

  bool IsFrenzying() const { return isFrenzying_; }
  const Sequence& FrenzySequence() const { return frenzySequence_; }

  // Turns to the angle (degrees) over animationTime the short way round.
  void RotateTo(float angle);
  void Shoot();
  // The opening swing to +A, then the endless sweep; tint and ring particles.
  void StartFrenzy();
  // Ends every swing so none starts after the frenzy, and restores the look.
  void StopFrenzy();
  void StartSequence();
  // Shows the current turret theme's sprites and colour; at initialisation and on every change of theme.
  void OnThemeChanged();

 protected:
  void OnInitialize() override;

 private:
  TweenManager* Tweens() const;
  void SetColor(Color color);
  float SweepAngle() const;
  float SweepSeconds() const;

  Sequence frenzySequence_;
  Tween openingSwing_;
  Tween turn_;
  Color defaultColor_;
  std::optional<Color> sceneColor_;
  bool isFrenzying_ = false;
  Connection themeChanged_;
};

}  // namespace gf
