#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class BallEmitterAnimator;
class SceneObject;

// The turret: the wave spawner turns it to each wave's angle and makes it fire once per ball. It owns the turret
// frenzy, a timed boost earned with a rewarded ad: for FrenzyDuration seconds the turret sweeps across its
// whole range and the spawner fires at FrenzySpawnDelay. The frenzy time stands still while the spawner is paused.
class BallEmitter : public GameBehaviour {
 public:
  Event<> OnFrenzyStart;
  // Raised at every frenzy end.
  Event<> OnFrenzyEnd;

  // Scene-set; no rule reads targetTransform.
  Ref<SceneObject> targetTransform;
  Ref<BallEmitterAnimator> animator;

  bool IsFrenzy() const { return frenzying_; }
  // Seconds of frenzy left.
  float TimeRemaining() const { return timer_; }
  // The angle the turret faces outside a frenzy, in degrees.
  float TargetAngle() const { return targetAngle_; }

  // Remembers the angle and turns the turret to it, unless a frenzy runs: then the frenzy's end turns it.
  void RotateTo(float angle);
  // Recoil and the shot's sound.
  void Shoot();
  void StartFrenzy();
  void StopFrenzy();

 protected:
  void OnInitialize() override;
  // Runs the frenzy time down while the spawner fires (scaled time) and ends the frenzy once it is below 0.
  void Update() override;

 private:
  void PlaySound(std::string_view cue) const;

  bool frenzying_ = false;
  float timer_ = 0;
  float targetAngle_ = 0;
};

}  // namespace gf
