/*
 * Keeps a Box2D world matching the scene's bodies and colliders and advances it in fixed steps.
 * Collider changes are queued, or noticed by comparing transform versions, and SyncTransforms
 * applies them before each step and overlap query: rebuilds first, then bodies, then moved
 * colliders. The world holds raw pointers to bodies and colliders, which store their own index in
 * its lists. Box2D objects may be created or destroyed only while the world is unlocked, so
 * contacts are delivered after the step has ended and poses are written back.
 */
#include "engine/physics/physics_world.h"

#include <array>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/ignored_pairs.h"
#include "engine/physics/overlap_queries.h"
#include "engine/physics/prefetch_ahead.h"
#include "engine/physics/rigid_body.h"

namespace gf {
namespace {

void SetShape(b2Shape& shape, const ColliderGeometry& geometry) {
  switch (geometry.kind) {
    case ColliderGeometry::Kind::Circle: {
      auto& circle = static_cast<b2CircleShape&>(shape);
      circle.m_p = ToB2(geometry.points[0]);
      circle.m_radius = geometry.radius;
      break;
    }
    case ColliderGeometry::Kind::Polygon: {
      std::array<b2Vec2, ColliderGeometry::kMaxPolygonPoints> points;
      for (int i = 0; i < geometry.pointCount; ++i) points[i] = ToB2(geometry.points[i]);
      static_cast<b2PolygonShape&>(shape).Set(points.data(), geometry.pointCount);
      break;
    }
    case ColliderGeometry::Kind::Edge: {
      auto& edge = static_cast<b2EdgeShape&>(shape);
      edge.SetTwoSided(ToB2(geometry.points[0]), ToB2(geometry.points[1]));
      if (geometry.radius > 0) edge.m_radius = geometry.radius;
      break;
    }
  }
}

}  // namespace

// The Box2D world with the listener and the filter it calls while it steps.
struct PhysicsWorld::Impl {
  explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
    world.SetContactListener(&contacts);
    world.SetContactFilter(&ignoredPairs);
  }

  // Declared before the world they listen to, so that they outlive it.
  ContactDelivery contacts;
  IgnoredPairs ignoredPairs;
  b2World world;
};

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : scene_(scene), impl_(std::make_unique<Impl>(settings.gravity)) {
  Configure(settings);
  scene_.AddSystem(*this, FramePhase::Physics);
}

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
  settings_ = settings;
  impl_->world.SetGravity(ToB2(settings_.gravity));
  impl_->world.SetAllowSleeping(settings_.allowSleeping);
  impl_->world.SetContinuousPhysics(settings_.continuousCollision);
  // Each fixture holds its own copy of the threshold, so existing ones are updated here; later
  // ones get it in CreateShape.
  for (Collider* collider : colliders_)
    if (collider->fixture_) collider->fixture_->SetRestitutionThreshold(settings_.restitutionThreshold);
}

PhysicsWorld::~PhysicsWorld() {
  life_.reset();  // components still holding this world become inert before the Box2D world goes
  scene_.RemoveSystem(*this);
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) {
  settings_.gravity = gravity;
  impl_->world.SetGravity(ToB2(gravity));
}

int PhysicsWorld::BodyCount() const { return impl_->world.GetBodyCount(); }
b2World& PhysicsWorld::Box2DWorld() { return impl_->world; }

// Time left over from a frame stays in the accumulator for the next. With steps of 1/60 s and a
// limit of 3, a frame of 0.1 s holds six steps: three run, and the remaining 0.05 s is dropped.
void PhysicsWorld::Step(const FrameTime& time) {
  const double step = settings_.fixedTimeStep;
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!autoSimulation_ || !(step > 0)) return;
  accumulatedSeconds_ += time.deltaTime;
  // The tolerance of a ten-thousandth of a step lets a frame that falls short only by rounding
  // still run its step. The accumulator may then go slightly below zero, which the next frame
  // makes up.
  for (int steps = 0; accumulatedSeconds_ + step * 1e-4 >= step; ++steps) {
    if (steps == settings_.maxStepsPerFrame) {
      accumulatedSeconds_ = 0;
      break;
    }
    Simulate(settings_.fixedTimeStep);
    accumulatedSeconds_ -= step;
  }
}

// The order matters: objects' changes must reach Box2D before it steps, and the new poses must
// reach the objects before handlers run, so that handlers see where things are after the step.
void PhysicsWorld::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  assert(!impl_->world.IsLocked() && "the physics world cannot step from inside its own step");
  SyncTransforms();
  impl_->world.Step(seconds, settings_.velocityIterations, settings_.positionIterations);
  // The step does not move static or disabled bodies, so there is no pose to write back for them.
  VisitPrefetching(bodies_, [](RigidBody& body) {
    if (body.body_->IsEnabled() && body.body_->GetType() != b2_staticBody) body.WriteBackToObject();
  });
  impl_->contacts.Deliver();
}

// ---- Keeping Box2D in step with the scene ----

void PhysicsWorld::SyncTransforms() {
  // Rebuilding stores the current transform version, so the last pass skips these colliders unless
  // their objects change again. That pass costs one version comparison for a collider that has not
  // moved.
  RunRebuilds();
  VisitPrefetching(bodies_, [](RigidBody& body) { body.FollowObject(); });
  VisitPrefetching(colliders_, [this](Collider& collider) {
    if (collider.Object().TransformVersion() != collider.seenTransformVersion_) Refresh(collider);
  });
}

void PhysicsWorld::AddBody(RigidBody& body) {
  assert(!impl_->world.IsLocked());
  const SceneObject& object = body.Object();
  const RigidBodyDef& def = body.def_;
  b2BodyDef b2def;
  b2def.type = ToB2(def.type);
  b2def.position = ToB2(object.Position().XY());
  b2def.angle = ToRadians(object.Rotation());
  b2def.linearVelocity = ToB2(def.velocity);
  b2def.angularVelocity = ToRadians(def.angularVelocity);
  b2def.linearDamping = def.linearDamping;
  b2def.angularDamping = def.angularDamping;
  b2def.fixedRotation = def.fixedRotation;
  b2def.bullet = def.continuous;
  b2def.allowSleep = def.allowSleep;
  b2def.gravityScale = def.gravityScale;
  b2def.enabled = false;  // OnEnable turns it on
  b2def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = impl_->world.CreateBody(&b2def);
  // Record the version and pose the Box2D body starts from, so that later changes can be told from
  // them.
  body.seenTransformVersion_ = object.TransformVersion();
  body.writtenPosition_ = FromB2(b2def.position);
  body.writtenAngle_ = b2def.angle;
  body.worldIndex_ = bodies_.size();
  bodies_.push_back(&body);

  // Colliders below were static or belonged to a body higher up: they may belong to this one now.
  std::vector<Collider*> below;
  body.Object().GetComponentsInChildren(below);
  // An index of SIZE_MAX marks a collider that is not in a world's list. The rebuilds are only
  // queued here; FindBodyFor picks the nearest body when they run.
  for (Collider* collider : below)
    if (collider->worldIndex_ != SIZE_MAX && collider->world_.Get() == this) QueueRebuild(*collider);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  assert(!impl_->world.IsLocked());
  // DestroyShape erases the collider from body.attached_, so the loop walks a list moved out of
  // it. The shapes go before the Box2D body, which would otherwise free their fixtures and leave
  // fixture_ dangling.
  std::vector<Collider*> attached = std::move(body.attached_);
  body.attached_.clear();
  for (Collider* collider : attached) {
    DestroyShape(*collider);
    if (collider->worldIndex_ != SIZE_MAX) QueueRebuild(*collider);  // it may fall back to a static body
  }
  impl_->world.DestroyBody(body.body_);
  // FindBodyFor passes over a body whose body_ is null, so the queued rebuilds cannot choose this
  // one again.
  body.body_ = nullptr;
  // Removal in constant time: the last body takes the freed slot. Removing index 1 of 4 moves the
  // body at 3 to 1. The removed body's index is cleared last because it may itself be the last
  // one.
  RigidBody* last = bodies_.back();
  bodies_[body.worldIndex_] = last;
  last->worldIndex_ = body.worldIndex_;
  bodies_.pop_back();
  body.worldIndex_ = SIZE_MAX;
}

// No shape exists yet after this; the next SyncTransforms makes it.
void PhysicsWorld::AddCollider(Collider& collider) {
  collider.worldIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  QueueRebuild(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  // Already removed, so a second call does nothing. A rebuild still queued for a removed collider
  // is dropped by the index check in RunRebuilds.
  if (collider.worldIndex_ == SIZE_MAX) return;
  DestroyShape(collider);
  Collider* last = colliders_.back();
  colliders_[collider.worldIndex_] = last;
  last->worldIndex_ = collider.worldIndex_;
  colliders_.pop_back();
  collider.worldIndex_ = SIZE_MAX;
}

// The flag folds several requests into one rebuild. The queue holds a Ref, so a collider destroyed
// before its turn is skipped instead of being reached through a dangling pointer.
void PhysicsWorld::QueueRebuild(Collider& collider) {
  if (collider.rebuildQueued_) return;
  collider.rebuildQueued_ = true;
  rebuilds_.push_back(collider.RefAs<Collider>());
}

void PhysicsWorld::RunRebuilds() {
  if (rebuilds_.empty()) return;
  // The queue is taken over first, so a request made during the loop waits for the next run
  // instead of changing the list being walked.
  std::vector<Ref<Collider>> pending = std::move(rebuilds_);
  rebuilds_.clear();
  for (const Ref<Collider>& ref : pending) {
    Collider* collider = ref.Get();
    if (!collider) continue;
    // Cleared even when the collider has left the world; otherwise it could not be queued again on
    // its return.
    collider->rebuildQueued_ = false;
    if (collider->worldIndex_ != SIZE_MAX) Rebuild(*collider);
  }
}

// The nearest body wins, starting at the collider's own object. Bodies without a Box2D body or in
// another world are passed over and the search goes on upward.
RigidBody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const SceneObject* object = &collider.Object(); object; object = object->Parent()) {
    RigidBody* body = object->GetComponent<RigidBody>();
    if (body && body->body_ && body->world_.Get() == this) return body;
  }
  return nullptr;
}

// Box2D bodies have no scale, so the object's world scale goes into the shape. Position and
// rotation are needed only when the body sits on another object: with the carrier at (10, 0)
// turned by 90 degrees and the collider at (10, 2), the offset (0, 2) turns back to (2, 0).
std::optional<ColliderGeometry> PhysicsWorld::GeometryFor(const Collider& collider, const RigidBody* body) const {
  const SceneObject& own = collider.Object();
  ShapeTransform toBody;
  toBody.scale = own.LossyScale().XY();
  if (body && &body->Object() != &own) {
    const SceneObject& carrier = body->Object();
    const float carrierRotation = carrier.Rotation();
    toBody.translation = Rotate(own.Position().XY() - carrier.Position().XY(), -carrierRotation);
    toBody.rotation = own.Rotation() - carrierRotation;
  }
  return collider.BuildGeometry(toBody);
}

void PhysicsWorld::Rebuild(Collider& collider) {
  DestroyShape(collider);
  collider.seenTransformVersion_ = collider.Object().TransformVersion();
  collider.body_ = FindBodyFor(collider);
  // Attached even if the geometry turns out unusable, so that RemoveBody finds the collider and
  // Refresh can compare its body.
  if (collider.body_) collider.body_->attached_.push_back(&collider);
  if (std::optional<ColliderGeometry> geometry = GeometryFor(collider, collider.body_))
    CreateShape(collider, *geometry);
  else
    log::Error("Collider on '{}' is too small or degenerate to simulate; it has no shape until it changes",
               collider.Object().Name());
}

void PhysicsWorld::Refresh(Collider& collider) {
  collider.seenTransformVersion_ = collider.Object().TransformVersion();
  if (FindBodyFor(collider) != collider.body_) {
    Rebuild(collider);  // reparented, or a body above appeared or went
    return;
  }
  // Only a collider without a RigidBody has its own static body, which must be moved to the
  // object's pose here.
  if (b2Body* own = collider.ownBody_) {
    const SceneObject& object = collider.Object();
    own->SetTransform(ToB2(object.Position().XY()), ToRadians(object.Rotation()));
    WakeTouching(*own);
  }
  std::optional<ColliderGeometry> geometry = GeometryFor(collider, collider.body_);
  if (!geometry) {
    // Logged only when a shape is lost, not again on each later change that leaves it unusable.
    if (collider.fixture_) {
      log::Error("Collider on '{}' is too small or degenerate to simulate; it has no shape until it changes",
                 collider.Object().Name());
      // Not DestroyShape: the collider stays attached to its body, so a later usable geometry
      // needs only CreateShape.
      DestroyFixture(collider);
    }
    return;
  }
  if (!collider.fixture_) {
    CreateShape(collider, *geometry);
    return;
  }
  // A child that moved along with its body usually ends here, since its geometry relative to the
  // body is the same.
  if (*geometry == collider.geometry_) return;
  // Reshaped in place rather than recreated: contacts that go on touching do not end and begin again (a ball
  // that shrinks inside a trigger does not enter it twice).
  SetShape(*collider.fixture_->GetShape(), *geometry);
  collider.geometry_ = *geometry;
  b2Body& body = *collider.fixture_->GetBody();
  // Box2D does not recompute mass when a shape is edited in place.
  body.ResetMassData();
  body.SetTransform(body.GetPosition(), body.GetAngle());  // refits the broad-phase boxes of its fixtures
  body.SetAwake(true);
  WakeTouching(body);
}

// Expects a collider without a fixture, with body_ already settled by Rebuild. When that is null,
// the collider gets a static body of its own at the object's pose.
void PhysicsWorld::CreateShape(Collider& collider, const ColliderGeometry& geometry) {
  assert(!impl_->world.IsLocked());
  b2Body* target = nullptr;
  if (collider.body_) {
    target = collider.body_->body_;
  } else {
    const SceneObject& object = collider.Object();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(object.Position().XY());
    def.angle = ToRadians(object.Rotation());
    collider.ownBody_ = impl_->world.CreateBody(&def);
    target = collider.ownBody_;
  }
  // These can live on the stack because CreateFixture clones the shape it is given.
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  b2Shape* shape = &circle;
  if (geometry.kind == ColliderGeometry::Kind::Polygon) shape = &polygon;
  if (geometry.kind == ColliderGeometry::Kind::Edge) shape = &edge;
  SetShape(*shape, geometry);
  b2FixtureDef def;
  def.shape = shape;
  def.density = collider.density_;
  def.friction = collider.friction_;
  def.restitution = collider.bounciness_;
  def.restitutionThreshold = settings_.restitutionThreshold;
  def.isSensor = collider.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = target->CreateFixture(&def);
  collider.geometry_ = geometry;
}

// Also fine for a collider without a shape: neither branch runs. Destroying a touching fixture
// makes Box2D call EndContact, so the end of that contact is recorded for the next delivery.
void PhysicsWorld::DestroyFixture(Collider& collider) {
  assert(!impl_->world.IsLocked());
  // Box2D wakes the bodies that touched a destroyed fixture itself.
  if (collider.ownBody_) {
    impl_->world.DestroyBody(collider.ownBody_);  // takes the fixture with it
    collider.ownBody_ = nullptr;
  } else if (collider.fixture_) {
    collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
  }
  collider.fixture_ = nullptr;
}

void PhysicsWorld::DestroyShape(Collider& collider) {
  DestroyFixture(collider);
  if (collider.body_) {
    std::erase(collider.body_->attached_, &collider);
    collider.body_ = nullptr;
  }
}

void PhysicsWorld::ApplyMaterial(Collider& collider) {
  b2Fixture* fixture = collider.fixture_;
  if (!fixture) return;
  fixture->SetFriction(collider.friction_);
  fixture->SetRestitution(collider.bounciness_);
  // Contacts mix the two materials when they begin; refresh the ones this fixture is in.
  for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
    // The list covers contacts of all the body's fixtures, so those of its other colliders are
    // skipped.
    b2Contact* contact = edge->contact;
    if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}

void PhysicsWorld::ApplyDensity(Collider& collider) {
  if (!collider.fixture_) return;
  collider.fixture_->SetDensity(collider.density_);
  // A new density changes the body's mass only once the mass data is recomputed.
  collider.fixture_->GetBody()->ResetMassData();
}

// ---- Ignored pairs ----

void PhysicsWorld::ForgetIgnoredPairs(size_t count) { impl_->ignoredPairs.Forget(count); }

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  return IgnoredPairs::Contains(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) { impl_->ignoredPairs.Set(a, b, ignore); }

// ---- Queries ----

int PhysicsWorld::OverlapCollider(Collider& collider, const ContactFilter& filter, std::span<Collider*> results) {
  // Syncing may create or remove this collider's fixture, so fixture_ is read only afterwards.
  SyncTransforms();
  return collider.fixture_ ? QueryOverlapsOf(impl_->world, *collider.fixture_, filter, results) : 0;
}

int PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
  SyncTransforms();
  return QueryOverlapsAt(impl_->world, point, filter, results);
}

// A span of one slot makes the search stop at the first hit; with overlapping colliders, which one
// that is depends on Box2D's order.
Collider* PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter& filter) {
  Collider* found = nullptr;
  return OverlapPoint(point, filter, std::span<Collider*>(&found, 1)) == 1 ? found : nullptr;
}

}  // namespace gf
