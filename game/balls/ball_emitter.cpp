/*
 * Keeps the turret's angle and frenzy clock, and leaves movement and effects to the animator.
 * StartFrenzy sets the flag and the time, Update counts down, and StopFrenzy returns the turret to
 * the angle RotateTo last remembered.
 */
#include "game/balls/ball_emitter.h"

#include "engine/core/frame_time.h"
#include "engine/services/sound_manager.h"
#include "game/balls/ball_emitter_animator.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

void BallEmitter::OnInitialize() {
  frenzying_ = false;
  timer_ = 0;
  if (BallEmitterAnimator* turret = animator.Get()) turret->Initialize(*this);
}

void BallEmitter::PlaySound(std::string_view cue) const {
  if (!gameController()) return;
  if (SoundManager* sound = gameController()->services.sound) sound->PlaySound(cue);
}

void BallEmitter::RotateTo(float angle) {
  targetAngle_ = angle;
  if (frenzying_) return;
  if (BallEmitterAnimator* turret = animator.Get()) turret->RotateTo(angle);
}

void BallEmitter::Shoot() {
  if (BallEmitterAnimator* turret = animator.Get()) turret->Shoot();
  PlaySound("TurretShot");
}

void BallEmitter::StartFrenzy() {
  frenzying_ = true;
  // The int cast drops a fraction, so 7.9 would run as 7; a second start resets the time and does
  // not add to it.
  timer_ = static_cast<float>(static_cast<int>(gameSettings().TurretFrenzySettings.FrenzyDuration));
  if (BallEmitterAnimator* turret = animator.Get()) turret->StartFrenzy();
  OnFrenzyStart.Invoke();
  PlaySound("TurretFrenzy");
}

void BallEmitter::StopFrenzy() {
  frenzying_ = false;
  if (BallEmitterAnimator* turret = animator.Get()) {
    // The sweep is stopped before the turn to the remembered angle, or both would turn the turret.
    turret->StopFrenzy();
    turret->RotateTo(targetAngle_);
  }
  OnFrenzyEnd.Invoke();
}

void BallEmitter::Update() {
  if (!frenzying_ || !gameController()) return;
  const gf::BallWaveSpawner* spawner = gameController()->BallWaveSpawner;
  if (spawner && spawner->IsPaused()) return;
  timer_ -= Time().deltaTime;
  if (timer_ < 0) StopFrenzy();
}

}  // namespace gf
