/*
 * Moves the preview scene's faces, balls and turret, one Update per tick. A turret spawns balls
 * and gives them the shared obstacles; a ball integrates its motion, pushes itself out of what it
 * overlaps, and through Strike squashes the struck body's PreviewLiveliness. The obstacles are
 * held by plain pointer and must outlive the balls. Randomness comes from generators seeded in
 * Start, so equal seeds and equal ticks repeat the same motion.
 */
#include "render/preview/preview_actors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"

namespace gf {
namespace {

constexpr float kGravity = -7.5f;
constexpr float kBounce = 0.72f;
constexpr float kBlinkSeconds = 0.16f;
constexpr float kSquashSeconds = 0.22f;

// A vector too short to have a direction, such as a ball exactly on a round's centre, yields
// straight up instead of a division by zero.
Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 1e-6f ? v / length : Vec2{0, 1};
}

// Projects p onto the line and clamps to the ends: for a (0,0), b (4,0) and p (1,2), t is 4/16 and
// the result (1,0). The floor of 1e-6 covers a segment of zero length.
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp((p - a).Dot(ab) / std::max(1e-6f, ab.Dot(ab)), 0.f, 1.f);
  return a + ab * t;
}

}  // namespace

void PreviewLiveliness::Start() {
  random_.Seed(seed);
  face_ = Object().GetComponent<Face>();
  blinkIn_ = random_.Range(0.5f, 4.f);
  mouthIn_ = random_.Range(1.f, 6.f);
  lookIn_ = random_.Range(0.5f, 3.f);
  if (face_ && !mouths.empty())
    face_->mouth = mouths[static_cast<size_t>(random_.Range(0, static_cast<int>(mouths.size())))];
}

void PreviewLiveliness::Update() {
  const float dt = Time().deltaTime;
  if (face_) {
    blinkIn_ -= dt;
    // A negative blinkAge_ means no blink is running.
    if (blinkIn_ < 0 && blinkAge_ < 0) {
      blinkAge_ = 0;
      blinkIn_ = random_.Range(1.5f, 5.f);
    }
    if (blinkAge_ >= 0) {
      blinkAge_ += dt;
      const float t = blinkAge_ / kBlinkSeconds;
      // Openness falls from 1 to 0 at half time and rises again: t 0.25 gives 0.5, t 0.5 gives 0.
      // Past t 1 the formula would exceed 1, hence the fixed end value.
      face_->eyeOpenness = t >= 1 ? 1 : std::abs(1 - 2 * t);
      if (t >= 1) blinkAge_ = -1;
    }
    mouthIn_ -= dt;
    if (mouthIn_ < 0 && !mouths.empty()) {
      mouthIn_ = random_.Range(2.f, 6.f);
      face_->mouth = mouths[static_cast<size_t>(random_.Range(0, static_cast<int>(mouths.size())))];
    }
    lookIn_ -= dt;
    if (lookIn_ < 0) {
      lookIn_ = random_.Range(1.f, 4.f);
      // One draw in three returns the look to its default.
      face_->look = random_.Range(0, 3) == 0 ? Vec2{} : Vec2{random_.Range(-1.f, 1.f), random_.Range(-0.5f, 1.f)};
    }
  }
  if (squash_ >= 0) {
    squash_ += dt;
    const float t = std::min(1.f, squash_ / kSquashSeconds);
    // Fast at first, then slowing: at t 0.5 ease is 0.75, so the scale is already back to 1.0375
    // by 0.9625.
    const float ease = 1 - (1 - t) * (1 - t);
    Object().SetLocalScale({Lerp(1.15f, 1.f, ease), Lerp(0.85f, 1.f, ease), 1});
    if (t >= 1) squash_ = -1;
  }
}

void PreviewBall::Start() {
  random_.Seed(seed);
  face_ = Object().GetComponent<Face>();
}

void PreviewBall::Update() {
  const float dt = Time().deltaTime;
  if (dt <= 0 || !obstacles) return;
  velocity.y += kGravity * dt;
  Vec2 position = Object().Position().XY() + velocity * dt;
  for (const auto& round : obstacles->rounds) {
    const Vec2 offset = position - round.centre;
    const float reach = round.radius + radius;
    if (offset.Dot(offset) >= reach * reach) continue;
    const Vec2 normal = Normalized(offset);
    // Moves the ball out to the surface, so later obstacles in this tick test the corrected
    // position.
    position = round.centre + normal * reach;
    Strike(normal, round.reaction);
  }
  for (const auto& segment : obstacles->segments) {
    const Vec2 closest = ClosestOnSegment(position, segment.start, segment.end);
    const float reach = segment.radius + radius;
    if (Distance(position, closest) >= reach) continue;
    const Vec2 normal = Normalized(position - closest);
    position = closest + normal * reach;
    Strike(normal, nullptr);
  }
  if (position.x < obstacles->left + radius || position.x > obstacles->right - radius) {
    position.x = std::clamp(position.x, obstacles->left + radius, obstacles->right - radius);
    velocity.x = -velocity.x * kBounce;
  }
  // Written before Pop can run, because the burst is placed at the object's position.
  Object().SetPosition({position, 0});
  if (face_) {
    face_->look = {std::clamp(velocity.x * 0.3f, -1.f, 1.f), std::clamp(velocity.y * 0.3f, -1.f, 1.f)};
    expressionFor_ -= dt;
    // Just the eyes go back to normal; the mouth keeps its last strike's shape.
    if (expressionFor_ < 0) face_->eyes = "face.eye";
  }
  if (endless && position.y < obstacles->bottom) {
    Object().SetPosition({random_.Range(obstacles->left + 0.5f, obstacles->right - 0.5f), 6.5f, 0});
    velocity = {random_.Range(-1.f, 1.f), -1};
    return;
  }
  if (position.y < obstacles->bottom || health <= 0) Pop();
}

void PreviewBall::Strike(Vec2 normal, PreviewLiveliness* reaction) {
  const float along = velocity.Dot(normal);
  // A ball already moving away keeps its velocity; reflecting it would send it back in.
  if (along >= 0) return;
  // Falling at 2 onto a floor, along is -2 and the change is +3.44, leaving 1.44 upwards, which is
  // 0.72 of the speed.
  velocity = velocity - normal * ((1 + kBounce) * along);
  velocity.x += random_.Range(-0.4f, 0.4f);
  if (!reaction) return;
  reaction->Squash();
  if (!endless) --health;
  // Shrinks with damage: health 8 gives scale 1, health 4 gives 0.95. Running out is handled in
  // Update, after the obstacle loops.
  Object().SetLocalScale(
      {0.9f + 0.1f * static_cast<float>(health) / 8.f, 0.9f + 0.1f * static_cast<float>(health) / 8.f, 1});
  if (face_) {
    static const char* const kMouths[] = {"mouth.o", "mouth.grin", "mouth.smile", "mouth.tongue"};
    face_->mouth = kMouths[random_.Range(0, 4)];
    face_->eyes = random_.Range(0, 2) == 0 ? "face.eye.squint" : "face.eye.happy";
    expressionFor_ = 0.18f;
  }
}

void PreviewBall::Pop() {
  if (Object().IsBeingDestroyed()) return;
  Scene& scene = GetScene();
  // The burst is its own object because the ball goes away now. Its one second outlasts the 0.1 of
  // emission plus the longest lifetime, 0.55.
  SceneObject& burst = scene.CreateObject("BallPop");
  burst.SetPosition(Object().Position());
  auto& effect = burst.AddComponent<ParticleEffect>();
  const auto* sprite = Object().GetComponent<SpriteRenderer>();
  effect.startColor = sprite ? sprite->color : Color{};
  effect.endColor = {effect.startColor.r, effect.startColor.g, effect.startColor.b, 0};
  effect.duration = 0.1f;
  effect.bursts = {{0, 14}};
  effect.startSpeed = {1.5f, 3.5f};
  effect.startLifetime = {0.3f, 0.55f};
  effect.startSize = {0.08f, 0.15f};
  effect.endSizeMultiplier = 0.3f;
  effect.gravity = {0, -6};
  effect.seed = seed * 31 + 7;
  effect.Play();
  scene.Destroy(burst, 1.0f);
  scene.Destroy(Object());
}

SceneObject& PreviewTurret::SpawnBall(Vec2 position, Vec2 initialVelocity) {
  Scene& scene = GetScene();
  SceneObject& ball = scene.CreateObject("Ball");
  ball.SetPosition({position, 0});
  auto& sprite = ball.AddComponent<SpriteRenderer>();
  sprite.sprite = "ball";
  sprite.color = ballColour;
  sprite.size = {0.34f, 0.34f};
  sprite.orderInLayer = 20;
  ball.AddComponent<Face>();
  auto& trail = ball.AddComponent<TrailRenderer>();
  trail.color = {ballColour.r, ballColour.g, ballColour.b, 0.45f};
  trail.width = 0.24f;
  trail.time = 0.22f;
  trail.orderInLayer = 19;
  auto& motion = ball.AddComponent<PreviewBall>();
  motion.velocity = initialVelocity;
  motion.obstacles = obstacles;
  // The running count gives each ball of this turret its own seed, so they do not move alike.
  motion.seed = seed * 1000003 + ++spawned_;
  motion.endless = endlessBalls;
  return ball;
}

void PreviewTurret::Start() { random_.Seed(seed); }

int PreviewTurret::CountBalls() const {
  int count = 0;
  Scene& scene = GetScene();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    SceneObject& root = scene.Root(i);
    // Counts by name among the scene's roots, so balls from other turrets or prefilled ones also
    // use up maxBalls.
    if (root.Name() == "Ball" && !root.IsBeingDestroyed()) ++count;
  }
  return count;
}

void PreviewTurret::Update() {
  const float dt = Time().deltaTime;
  const double time = Time().time;
  const float angle = 28.f * static_cast<float>(std::sin(time * 0.9));
  Object().SetLocalRotation(angle);
  sinceShot_ += dt;
  recoil_ = std::max(0.f, recoil_ - dt * 5);
  if (barrel) barrel->SetLocalPosition({0, -0.98f + recoil_ * 0.16f, 0});
  // sinceShot_ keeps growing while the field is full, so a shot follows as soon as a ball is gone.
  if (sinceShot_ < interval || CountBalls() >= maxBalls) return;
  sinceShot_ = 0;
  recoil_ = 1;
  const Vec2 direction = Rotate({0, -1}, angle);
  SpawnBall(Object().Position().XY() + direction * 1.35f, direction * random_.Range(3.5f, 5.f));
}

}  // namespace gf
