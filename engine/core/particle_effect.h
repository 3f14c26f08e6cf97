#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace gf {

// A value drawn uniformly from [min, max] for every new particle.
struct ParticleRange {
  float min = 0;
  float max = 0;
};

// Particles emitted at once, `time` seconds into each emission cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

// One live particle. Positions are in world space (or the effect's local space when not simulating in world).
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  float rotation = 0;  // degrees
  float spin = 0;      // degrees per second
};

// Emits and moves small sprites: bursts and continuous emission over a cycle of `duration` seconds, each
// particle living `startLifetime` seconds under gravity and drag, its colour and size easing from their start
// to their end values over its life. The simulation runs on scaled game time in Update; the window only draws
// Particles(). Draws come from its own Random, so a seeded effect repeats exactly.
class ParticleEffect : public Component {
 public:
  // Emission.
  float duration = 1;        // seconds of one emission cycle
  bool looping = false;      // start a new cycle (bursts again) when one ends
  bool playOnAwake = false;  // Play() when the component wakes
  float rateOverTime = 0;    // particles per second of continuous emission while a cycle runs
  std::vector<ParticleBurst> bursts;
  int maxParticles = 256;  // emission beyond this many live particles is dropped

  // Where and how particles start. Directions are in degrees from +x, counter-clockwise, in the object's frame.
  float shapeRadius = 0;  // start points spread uniformly over a disc of this radius
  float directionDegrees = 90;
  float spreadDegrees = 360;  // start directions within ±spread/2 of the direction
  ParticleRange startLifetime{0.6f, 1.0f};
  ParticleRange startSpeed{1, 3};
  ParticleRange startSize{0.08f, 0.16f};
  ParticleRange startSpin{0, 0};

  // Over life.
  Vec2 gravity{0, -9.81f};     // world units per second squared
  float drag = 0;              // fraction of speed lost per second
  Color startColor;            // at birth
  Color endColor{1, 1, 1, 0};  // at death; channels ease linearly between the two
  float endSizeMultiplier = 1;

  bool simulateInWorldSpace = true;
  uint64_t seed = 0;  // 0: a seed is drawn from Random::Shared() when the effect first plays

  // Drawing, for the window.
  std::string sprite = "particle";
  std::string sortingLayer = "Default";
  int orderInLayer = 10;

  // Starts a new emission cycle from its beginning (bursts fire again); live particles stay.
  void Play();
  // Ends emission; live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits count particles now, whether playing or not.
  void Emit(int count);
  // Advances emission and every particle by deltaSeconds; Update calls it with the scaled frame time.
  void Simulate(float deltaSeconds);

  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float CycleTime() const { return cycleTime_; }

  // A particle's colour and size at its current age.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  // A particle's position in the world, whichever space it is simulated in.
  Vec2 WorldPositionOf(const Particle& particle) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SeedIfNeeded();
  void EmitOne();
  void RunEmission(float from, float to);

  std::vector<Particle> particles_;
  Random random_{1};
  bool seeded_ = false;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fraction of a particle owed by continuous emission
};

}  // namespace gf
