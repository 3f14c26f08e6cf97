/*
 * Tests a particle effect through its whole life: bursts and steady emission, ageing, stopping,
 * and repeatable randomness. The fixture places an effect at (2, 3), each test sets its fields and
 * then calls Play or Emit, and scene ticks of a sixtieth of a second advance it. Most tests judge
 * the result by the number of live particles, so they pick lifetimes long enough that none expires
 * unnoticed.
 */
#include "engine/core/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace gf {
namespace {

struct ParticleScene : ::testing::Test {
  Scene scene;
  ParticleEffect& Make(uint64_t seed = 42) {
    SceneObject& object = scene.CreateObject("Effect");
    object.SetPosition({2, 3, 0});
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.seed = seed;
    // Without gravity a particle's path depends on its start speed alone; the test that needs a
    // fall sets its own.
    effect.gravity = {0, 0};
    return effect;
  }
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) scene.Tick();
  }
};

TEST_F(ParticleScene, BurstEmitsItsCountAtOnceAtTheObject) {
  ParticleEffect& effect = Make();
  effect.bursts = {{0, 12}};
  effect.startSpeed = {0, 0};
  // A burst at time 0 is emitted inside Play, so the particles exist before any tick.
  effect.Play();
  ASSERT_EQ(effect.Particles().size(), 12u);
  for (const Particle& particle : effect.Particles()) EXPECT_EQ(particle.position, (Vec2{2, 3}));
}

TEST_F(ParticleScene, LaterBurstsFireWhenTheCycleReachesThem) {
  ParticleEffect& effect = Make();
  effect.duration = 1;
  effect.startLifetime = {5, 5};
  effect.bursts = {{0, 2}, {0.5f, 3}};
  effect.Play();
  Run(29);  // 29/60 s: before the second burst
  EXPECT_EQ(effect.Particles().size(), 2u);
  // Now at 31/60 s, about 0.517, which is past the burst at 0.5: 2 + 3 particles.
  Run(2);
  EXPECT_EQ(effect.Particles().size(), 5u);
}

TEST_F(ParticleScene, ContinuousEmissionFollowsTheRate) {
  ParticleEffect& effect = Make();
  effect.duration = 2;
  effect.rateOverTime = 30;
  effect.startLifetime = {10, 10};
  effect.Play();
  Run(60);
  // 30 per second over 60 ticks is 30; the margin of one allows for a fraction of a particle still
  // being owed at the last tick.
  EXPECT_NEAR(static_cast<double>(effect.Particles().size()), 30.0, 1.0);
}

TEST_F(ParticleScene, NonLoopingEffectStopsEmittingAndDiesWithItsLastParticle) {
  ParticleEffect& effect = Make();
  effect.duration = 0.5f;
  effect.rateOverTime = 20;
  effect.startLifetime = {0.25f, 0.25f};
  effect.Play();
  // 31 ticks are about 0.517 s, just past the duration. Particles emitted in the last quarter
  // second are still alive, so the effect is alive without playing.
  Run(31);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  const size_t left = effect.Particles().size();
  EXPECT_GT(left, 0u);
  // 47 ticks in all are about 0.783 s, later than 0.5 + 0.25, when the last particle runs out.
  Run(16);
  EXPECT_TRUE(effect.Particles().empty());
  EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleScene, LoopingEffectFiresItsBurstEveryCycle) {
  ParticleEffect& effect = Make();
  effect.looping = true;
  effect.duration = 0.25f;
  effect.startLifetime = {10, 10};
  effect.bursts = {{0, 4}};
  effect.Play();
  // The last tick lands exactly on a cycle boundary, and the burst there counts as well: 5 * 4 =
  // 20.
  Run(60);  // one second: the burst at 0, 0.25, 0.5, 0.75 and 1.0
  EXPECT_EQ(effect.Particles().size(), 20u);
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleScene, StopEndsEmissionAndClearEmpties) {
  ParticleEffect& effect = Make();
  effect.rateOverTime = 60;
  effect.duration = 10;
  effect.startLifetime = {10, 10};
  effect.Play();
  Run(10);
  effect.Stop();
  const size_t count = effect.Particles().size();
  Run(10);
  EXPECT_EQ(effect.Particles().size(), count);
  // The argument also removes live particles; the plain Stop above left them to age.
  effect.Stop(true);
  EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleScene, GravityAndSpeedMoveParticlesAndLifeEasesColourAndSize) {
  ParticleEffect& effect = Make();
  effect.gravity = {0, -10};
  effect.startSpeed = {2, 2};
  effect.directionDegrees = 0;
  effect.spreadDegrees = 0;
  effect.startLifetime = {1, 1};
  effect.startSize = {0.2f, 0.2f};
  effect.endSizeMultiplier = 0.5f;
  effect.startColor = {1, 0, 0, 1};
  effect.endColor = {0, 0, 1, 0};
  // Emit works without Play and adds to no emission of its own, so exactly one particle is
  // followed.
  effect.Emit(1);
  Run(30);
  // After 30 ticks the particle is halfway through its life. Colour is then the midpoint of start
  // and end, and size is 0.2 times 0.75, the midpoint of 1 and 0.5, which gives 0.15.
  const Particle& particle = effect.Particles().at(0);
  EXPECT_NEAR(particle.position.x, 2 + 2 * 0.5, 1e-3);
  EXPECT_LT(particle.position.y, 3 - 1.0);  // fell: about 0.5 * 10 * 0.5² below the start
  EXPECT_NEAR(particle.velocity.y, -5, 1e-3);
  const Color colour = effect.ColorOf(particle);
  EXPECT_NEAR(colour.r, 0.5, 1e-3);
  EXPECT_NEAR(colour.b, 0.5, 1e-3);
  EXPECT_NEAR(colour.a, 0.5, 1e-3);
  EXPECT_NEAR(effect.SizeOf(particle), 0.15, 1e-3);
}

TEST_F(ParticleScene, MaxParticlesCapsEmission) {
  ParticleEffect& effect = Make();
  effect.maxParticles = 7;
  effect.Emit(20);
  EXPECT_EQ(effect.Particles().size(), 7u);
}

TEST_F(ParticleScene, SameSeedRepeatsExactlyAndAnotherSeedDiffers) {
  auto run = [&](uint64_t seed) {
    // Each run gets a scene of its own, so nothing but the seed can differ between runs.
    Scene own;
    SceneObject& object = own.CreateObject("Effect");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.seed = seed;
    effect.bursts = {{0, 16}};
    effect.shapeRadius = 0.5f;
    effect.Play();
    for (int i = 0; i < 10; ++i) own.Tick();
    std::vector<Vec2> positions;
    for (const Particle& particle : effect.Particles()) positions.push_back(particle.position);
    return positions;
  };
  EXPECT_EQ(run(5), run(5));
  // This also rules out that the runs matched merely because their lists were empty.
  EXPECT_NE(run(5), run(6));
}

TEST_F(ParticleScene, PausedGameTimeFreezesParticles) {
  ParticleEffect& effect = Make();
  effect.startSpeed = {1, 1};
  effect.startLifetime = {1, 1};
  effect.Emit(1);
  scene.SetTimeScale(0);
  const Vec2 before = effect.Particles().at(0).position;
  Run(30);
  EXPECT_EQ(effect.Particles().at(0).position, before);
}

}  // namespace
}  // namespace gf
