#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/contact_filter.h"
#include "engine/physics/physics_settings.h"

class b2Body;
class b2World;

namespace gf {

class Collider;
class RigidBody;
class Scene;
struct ColliderGeometry;

// The 2D physics of one scene, on Box2D. It registers itself with the scene's Physics phase: every frame it
// advances by the frame's scaled time in fixed steps (so a paused game, at time scale 0, stands still), unless
// automatic simulation is off. Before each step it applies what code changed (new, moved, rescaled or
// reparented colliders and bodies); after it, bodies write their poses back to their objects and the contacts
// that began or ended during the step are delivered to components, so handlers may create and destroy objects,
// bodies and colliders freely.
//
// Construct it after its scene and destroy it before (a member declared after the scene does both). Components
// that outlive it become inert.
class PhysicsWorld final : public FrameSystem {
 public:
  explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Called by the scene each frame.
  void Step(const FrameTime& time) override;
  // Runs one step of the given length at once (the way to advance the world while automatic simulation is off).
  void Simulate(float seconds);
  void SetAutoSimulation(bool enabled) { autoSimulation_ = enabled; }
  bool AutoSimulation() const { return autoSimulation_; }

  const PhysicsSettings& Settings() const { return settings_; }
  // Replaces the settings; they apply from the next step on, to the colliders already made too.
  void Configure(const PhysicsSettings& settings);
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // Applies pending changes of colliders, bodies and transforms now; steps and queries do it themselves.
  void SyncTransforms();

  // From now on a and b never touch (or, with ignore false, may touch again), also when they touch right now.
  // Lasts until either is destroyed, across disabling and re-enabling.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

  // Writes the colliders whose shapes overlap the given one's and pass the filter into results, and returns how
  // many: at most results.size(), in the order the world finds them. The collider itself and colliders of its
  // own body are never reported. Nothing is reported for a collider without a shape.
  int OverlapCollider(Collider& collider, const ContactFilter& filter, std::span<Collider*> results);
  // The colliders whose shapes contain the world point (edges never do), at most results.size() of them.
  int OverlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results);
  // The first collider containing the world point, or null.
  Collider* OverlapPoint(Vec2 point, const ContactFilter& filter = {});

  // Bodies in the simulation, including those made for colliders without a RigidBody.
  int BodyCount() const;
  // The underlying world, for a debug view; do not create or destroy through it.
  b2World& Box2DWorld();

 private:
  friend class Collider;
  friend class RigidBody;
  struct Impl;

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void QueueRebuild(Collider& collider);
  void ApplyMaterial(Collider& collider);
  void ApplyDensity(Collider& collider);

  void RunRebuilds();
  void Rebuild(Collider& collider);
  void Refresh(Collider& collider);
  // DestroyFixture keeps the collider's place on its body; DestroyShape takes it off too.
  void DestroyFixture(Collider& collider);
  void DestroyShape(Collider& collider);
  void CreateShape(Collider& collider, const ColliderGeometry& geometry);
  std::optional<ColliderGeometry> GeometryFor(const Collider& collider, const RigidBody* body) const;
  RigidBody* FindBodyFor(const Collider& collider) const;
  // A destroyed collider's pairs no longer count.
  void ForgetIgnoredPairs(size_t count);

  Scene& scene_;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Ref<Collider>> rebuilds_;
  double accumulatedSeconds_ = 0;
  bool autoSimulation_ = true;
  LifeToken life_ = MakeLifeToken();
};

}  // namespace gf
