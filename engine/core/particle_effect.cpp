/*
 * Runs the clock, emission and motion of a particle effect. Update feeds scaled frame time to
 * Simulate, which moves and expires the live particles first and then advances the emission cycle,
 * so a new particle starts at age 0 and first moves on the next step. All emission goes through
 * Emit, which seeds the random source once and enforces maxParticles.
 */
#include "engine/core/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/scene_object.h"

namespace gf {
namespace {
float Draw(Random& random, ParticleRange range) { return random.Range(range.min, range.max); }
}  // namespace

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Update() { Simulate(Time().deltaTime); }

void ParticleEffect::SeedIfNeeded() {
  // Seeds once per component: a second Play continues the sequence, and changing seed after the
  // first emission has no effect.
  if (seeded_) return;
  seeded_ = true;
  random_.Seed(seed != 0 ? seed : static_cast<uint64_t>(Random::Shared().Value() * 9007199254740992.0) + 1);
}

void ParticleEffect::Play() {
  SeedIfNeeded();
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  // RunEmission leaves out the start of its interval, so bursts at time 0 have to be fired here.
  for (const ParticleBurst& burst : bursts)
    if (burst.time <= 0) Emit(burst.count);
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
  SeedIfNeeded();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleEffect::EmitOne() {
  // The order of the draws is part of what a seed reproduces; reordering them changes how seeded
  // effects look.
  const float angle = (directionDegrees + random_.Range(-spreadDegrees / 2, spreadDegrees / 2));
  const float speed = Draw(random_, startSpeed);
  // sqrt keeps the start points uniform over the disc's area rather than bunched at its centre.
  const float radius = shapeRadius * std::sqrt(random_.Range(0.f, 1.f));
  const float offsetAngle = random_.Range(0.f, 360.f);
  Vec2 direction = Rotate({1, 0}, angle);
  Vec2 offset = Rotate({radius, 0}, offsetAngle);

  Particle particle;
  // The floor keeps ColorOf and SizeOf from dividing by a zero lifetime.
  particle.lifetime = std::max(1e-3f, Draw(random_, startLifetime));
  particle.size = Draw(random_, startSize);
  particle.spin = Draw(random_, startSpin);
  particle.rotation = random_.Range(0.f, 360.f);
  if (simulateInWorldSpace) {
    const float rotation = Object().Rotation();
    direction = Rotate(direction, rotation);
    particle.position = Object().Position().XY() + offset;
  } else {
    particle.position = offset;
  }
  particle.velocity = direction * speed;
  particles_.push_back(particle);
}

void ParticleEffect::RunEmission(float from, float to) {
  // Open at from and closed at to, so consecutive steps share an edge without firing a burst
  // twice.
  for (const ParticleBurst& burst : bursts)
    if (burst.time > from && burst.time <= to) Emit(burst.count);
  // The fraction is carried over: at 30 per second, a 0.25 s step owes 7.5, emits 7 and keeps 0.5,
  // so the next emits 8.
  emitDebt_ += rateOverTime * (to - from);
  const int owed = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(owed);
  Emit(owed);
}

void ParticleEffect::Simulate(float deltaSeconds) {
  if (deltaSeconds <= 0) return;
  // Clamped because a large drag * step would reverse the velocity: drag 3 over 0.5 s gives -0.5,
  // taken as 0.
  const float keep = std::max(0.f, 1 - drag * deltaSeconds);
  for (Particle& particle : particles_) {
    particle.age += deltaSeconds;
    particle.velocity = (particle.velocity + gravity * deltaSeconds) * keep;
    particle.position += particle.velocity * deltaSeconds;
    particle.rotation += particle.spin * deltaSeconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing_) return;
  float remaining = deltaSeconds;
  // A long step may cross several cycles of a short looping effect; each crossing fires its bursts again.
  while (remaining > 0 && playing_) {
    // Cut at the cycle's end: with duration 1, cycleTime_ 0.75 and 0.5 s remaining, 0.25 s
    // finishes this cycle and 0.25 s runs in the next.
    const float step = std::min(remaining, std::max(0.f, duration - cycleTime_));
    RunEmission(cycleTime_, cycleTime_ + step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < duration) break;
    if (!looping) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0;
    for (const ParticleBurst& burst : bursts)
      if (burst.time <= 0) Emit(burst.count);
    if (duration <= 0) break;  // a zero-length loop would never advance
  }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
  return Lerp(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.f, 1.f));
}

float ParticleEffect::SizeOf(const Particle& particle) const {
  return particle.size * Lerp(1, endSizeMultiplier, std::clamp(particle.age / particle.lifetime, 0.f, 1.f));
}

Vec2 ParticleEffect::WorldPositionOf(const Particle& particle) const {
  return simulateInWorldSpace ? particle.position : Object().TransformPoint(particle.position);
}

}  // namespace gf
