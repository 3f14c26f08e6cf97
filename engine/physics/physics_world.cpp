#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"

namespace gf {
namespace {

// Handlers that keep disabling colliders inside triggers could make exits forever; later ones wait a step.
constexpr int kMaxDeliveryRounds = 8;

bool InDestroyedSubtree(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->IsBeingDestroyed() || o->IsDestroyed()) return true;
  return false;
}

// A collider still able to take part in a contact: enabled, active and not on its way out.
bool CanReceive(const Collider& collider) {
  return collider.IsActiveAndEnabled() && !InDestroyedSubtree(collider.Object());
}

template <typename Call>
void CallActiveComponents(SceneObject& object, ContactHook hook, Call&& call) {
  // Index loop: a handler may add components.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    if (object.LacksHook(i, hook)) continue;
    Component& component = *object.Components()[i];
    if (component.IsActiveAndEnabled()) call(component);
  }
}

// Bodies and colliders, their objects and their Box2D bodies lie all over the heap, and each frame's loops over
// hundreds of them would wait on memory at every one: each asks for its parts a few turns ahead, the component
// first and what it points at once that has arrived, so that the waits overlap.
constexpr size_t kPrefetchComponentAhead = 12;
constexpr size_t kPrefetchPoseAhead = 6;

// Index loop: a visit may add to the list (a refresh that rebuilds a collider).
template <typename Item, typename Visit>
void VisitPrefetching(const std::vector<Item*>& items, Visit&& visit) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kPrefetchComponentAhead < items.size()) items[i + kPrefetchComponentAhead]->PrefetchComponent();
    if (i + kPrefetchPoseAhead < items.size()) items[i + kPrefetchPoseAhead]->PrefetchPose();
    visit(*items[i]);
  }
}

// What delivering a contact reads first: both colliders' objects and their bodies' objects.
void PrefetchReceivers(const Ref<Collider>& side) {
  const Collider* collider = side.Get();
  if (!collider) return;
  collider->Object().PrefetchComponents();
  if (const RigidBody* body = collider->AttachedRigidBody()) body->Object().PrefetchComponents();
}

// The components of the collider's object, then those of its body's object when that is another one.
template <typename Call>
void CallReceivers(Collider& collider, ContactHook hook, Call&& call) {
  SceneObject& own = collider.Object();
  RigidBody* body = collider.AttachedRigidBody();
  CallActiveComponents(own, hook, call);
  if (body && &body->Object() != &own && !body->IsDestroyed()) CallActiveComponents(body->Object(), hook, call);
}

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
    case ColliderGeometry::Kind::Edge:
      static_cast<b2EdgeShape&>(shape).SetTwoSided(ToB2(geometry.points[0]), ToB2(geometry.points[1]));
      break;
  }
}

// Collects the fixtures a query box touches, confirming each against an exact test.
template <typename Test>
class OverlapQuery final : public b2QueryCallback {
 public:
  OverlapQuery(const ContactFilter& filter, std::span<Collider*> results, Test test)
      : filter_(filter), results_(results), test_(std::move(test)) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* collider = ColliderOf(fixture);
    if (!collider || !filter_.Accepts(*collider) || !test_(*fixture)) return true;
    results_[count_++] = collider;
    return count_ < results_.size();
  }
  int Count() const { return static_cast<int>(count_); }

 private:
  const ContactFilter& filter_;
  std::span<Collider*> results_;
  Test test_;
  size_t count_ = 0;
};

}  // namespace

// A contact that began or ended during a step (or while fixtures were destroyed), delivered after it.
struct PhysicsWorld::ContactEvent {
  enum class Kind { Collision, TriggerEnter, TriggerExit };
  Kind kind = Kind::Collision;
  Ref<Collider> a;
  Ref<Collider> b;
  Vec2 normal;  // from a toward b
  Vec2 velocityA;
  Vec2 velocityB;
  std::array<Vec2, 2> points{};
  int pointCount = 0;
};

// Box2D's callbacks only record: nothing may change the world while it steps.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  void BeginContact(b2Contact* contact) override {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    ContactEvent& event = events.emplace_back();
    event.a = a->RefAs<Collider>();
    event.b = b->RefAs<Collider>();
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
      event.kind = ContactEvent::Kind::TriggerEnter;
      return;
    }
    event.kind = ContactEvent::Kind::Collision;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.normal = FromB2(manifold.normal);
    event.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < event.pointCount; ++i) event.points[i] = FromB2(manifold.points[i]);
    event.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    event.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
  }

  void EndContact(b2Contact* contact) override {
    if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    ContactEvent& event = events.emplace_back();
    event.kind = ContactEvent::Kind::TriggerExit;
    event.a = a->RefAs<Collider>();
    event.b = b->RefAs<Collider>();
  }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const Collider* a = ColliderOf(fixtureA);
    const Collider* b = ColliderOf(fixtureB);
    if (ignoredPairs > 0 && a && b && PhysicsWorld::PairIgnored(*a, *b)) return false;
    return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
  }

  b2World world;
  std::vector<ContactEvent> events;      // recorded, waiting for delivery
  std::vector<ContactEvent> delivering;  // the batch being delivered
  // Pairs told to ignore each other. While there are none, the filter that Box2D asks about every new pair
  // reads no collider: hundreds of balls make many new pairs each step.
  size_t ignoredPairs = 0;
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

void PhysicsWorld::Step(const FrameTime& time) {
  const double step = settings_.fixedTimeStep;
  if (!autoSimulation_ || !(step > 0)) return;
  accumulatedSeconds_ += time.deltaTime;
  for (int steps = 0; accumulatedSeconds_ + step * 1e-4 >= step; ++steps) {
    if (steps == settings_.maxStepsPerFrame) {
      accumulatedSeconds_ = 0;
      break;
    }
    Simulate(settings_.fixedTimeStep);
    accumulatedSeconds_ -= step;
  }
}

void PhysicsWorld::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  assert(!impl_->world.IsLocked() && "the physics world cannot step from inside its own step");
  SyncTransforms();
  impl_->world.Step(seconds, settings_.velocityIterations, settings_.positionIterations);
  VisitPrefetching(bodies_, [](RigidBody& body) {
    if (body.body_->IsEnabled() && body.body_->GetType() != b2_staticBody) body.WriteBackToObject();
  });
  DeliverContacts();
}

// ---- Keeping Box2D in step with the scene ----

void PhysicsWorld::SyncTransforms() {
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
  body.seenTransformVersion_ = object.TransformVersion();
  body.writtenPosition_ = FromB2(b2def.position);
  body.writtenAngle_ = b2def.angle;
  body.worldIndex_ = bodies_.size();
  bodies_.push_back(&body);

  // Colliders below were static or belonged to a body higher up: they may belong to this one now.
  std::vector<Collider*> below;
  body.Object().GetComponentsInChildren(below);
  for (Collider* collider : below)
    if (collider->worldIndex_ != SIZE_MAX && collider->world_.Get() == this) QueueRebuild(*collider);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  assert(!impl_->world.IsLocked());
  std::vector<Collider*> attached = std::move(body.attached_);
  body.attached_.clear();
  for (Collider* collider : attached) {
    DestroyShape(*collider);
    if (collider->worldIndex_ != SIZE_MAX) QueueRebuild(*collider);  // it may fall back to a static body
  }
  impl_->world.DestroyBody(body.body_);
  body.body_ = nullptr;
  RigidBody* last = bodies_.back();
  bodies_[body.worldIndex_] = last;
  last->worldIndex_ = body.worldIndex_;
  bodies_.pop_back();
  body.worldIndex_ = SIZE_MAX;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  collider.worldIndex_ = colliders_.size();
  colliders_.push_back(&collider);
  QueueRebuild(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.worldIndex_ == SIZE_MAX) return;
  DestroyShape(collider);
  Collider* last = colliders_.back();
  colliders_[collider.worldIndex_] = last;
  last->worldIndex_ = collider.worldIndex_;
  colliders_.pop_back();
  collider.worldIndex_ = SIZE_MAX;
}

void PhysicsWorld::QueueRebuild(Collider& collider) {
  if (collider.rebuildQueued_) return;
  collider.rebuildQueued_ = true;
  rebuilds_.push_back(collider.RefAs<Collider>());
}

void PhysicsWorld::RunRebuilds() {
  if (rebuilds_.empty()) return;
  std::vector<Ref<Collider>> pending = std::move(rebuilds_);
  rebuilds_.clear();
  for (const Ref<Collider>& ref : pending) {
    Collider* collider = ref.Get();
    if (!collider) continue;
    collider->rebuildQueued_ = false;
    if (collider->worldIndex_ != SIZE_MAX) Rebuild(*collider);
  }
}

RigidBody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const SceneObject* object = &collider.Object(); object; object = object->Parent()) {
    RigidBody* body = object->GetComponent<RigidBody>();
    if (body && body->body_ && body->world_.Get() == this) return body;
  }
  return nullptr;
}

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
  if (b2Body* own = collider.ownBody_) {
    const SceneObject& object = collider.Object();
    own->SetTransform(ToB2(object.Position().XY()), ToRadians(object.Rotation()));
    WakeTouching(*own);
  }
  std::optional<ColliderGeometry> geometry = GeometryFor(collider, collider.body_);
  if (!geometry) {
    if (collider.fixture_) {
      log::Error("Collider on '{}' is too small or degenerate to simulate; it has no shape until it changes",
                 collider.Object().Name());
      DestroyFixture(collider);
    }
    return;
  }
  if (!collider.fixture_) {
    CreateShape(collider, *geometry);
    return;
  }
  if (*geometry == collider.geometry_) return;
  // Reshaped in place rather than recreated: contacts that go on touching do not end and begin again (a ball
  // that shrinks inside a trigger does not enter it twice).
  SetShape(*collider.fixture_->GetShape(), *geometry);
  collider.geometry_ = *geometry;
  b2Body& body = *collider.fixture_->GetBody();
  body.ResetMassData();
  body.SetTransform(body.GetPosition(), body.GetAngle());  // refits the broad-phase boxes of its fixtures
  body.SetAwake(true);
  WakeTouching(body);
}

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
    b2Contact* contact = edge->contact;
    if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}

void PhysicsWorld::ApplyDensity(Collider& collider) {
  if (!collider.fixture_) return;
  collider.fixture_->SetDensity(collider.density_);
  collider.fixture_->GetBody()->ResetMassData();
}

// ---- Ignored pairs ----

bool PhysicsWorld::PairIgnored(const Collider& a, const Collider& b) {
  if (a.ignored_.empty() || b.ignored_.empty()) return false;
  const auto& shorter = a.ignored_.size() <= b.ignored_.size() ? a.ignored_ : b.ignored_;
  const Collider* other = &shorter == &a.ignored_ ? &b : &a;
  return std::find(shorter.begin(), shorter.end(), other) != shorter.end();
}

void PhysicsWorld::ForgetIgnoredPairs(size_t count) { impl_->ignoredPairs -= std::min(count, impl_->ignoredPairs); }

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const { return PairIgnored(a, b); }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b || PairIgnored(a, b) == ignore) return;
  if (ignore) {
    a.ignored_.push_back(&b);
    b.ignored_.push_back(&a);
    ++impl_->ignoredPairs;
  } else {
    std::erase(a.ignored_, &b);
    std::erase(b.ignored_, &a);
    --impl_->ignoredPairs;
  }
  // The filter is asked again about existing contacts only when told to; new pairs need awake bodies to begin.
  for (Collider* collider : {&a, &b}) {
    if (!collider->fixture_) continue;
    collider->fixture_->Refilter();
    b2Body& body = *collider->fixture_->GetBody();
    body.SetAwake(true);
    // Box2D looks for the pairs a refilter makes possible only after a step; a teleport in place makes it
    // look before the next one, so a pair overlapping now touches in the very next step.
    if (!ignore) body.SetTransform(body.GetPosition(), body.GetAngle());
  }
}

// ---- Queries ----

int PhysicsWorld::OverlapCollider(Collider& collider, const ContactFilter& filter, std::span<Collider*> results) {
  SyncTransforms();
  const b2Fixture* own = collider.fixture_;
  if (!own || results.empty()) return 0;
  const b2Body* ownBody = own->GetBody();
  const b2Transform& ownTransform = ownBody->GetTransform();
  b2AABB box;
  own->GetShape()->ComputeAABB(&box, ownTransform, 0);
  // The broad phase matches fattened boxes and finds the collider itself: confirm each candidate exactly.
  OverlapQuery query(filter, results, [&](const b2Fixture& candidate) {
    return candidate.GetBody() != ownBody && b2TestOverlap(own->GetShape(), 0, candidate.GetShape(), 0, ownTransform,
                                                           candidate.GetBody()->GetTransform());
  });
  impl_->world.QueryAABB(&query, box);
  return query.Count();
}

int PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
  SyncTransforms();
  if (results.empty()) return 0;
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  OverlapQuery query(filter, results, [&](const b2Fixture& candidate) { return candidate.TestPoint(p); });
  impl_->world.QueryAABB(&query, box);
  return query.Count();
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter& filter) {
  Collider* found = nullptr;
  return OverlapPoint(point, filter, std::span<Collider*>(&found, 1)) == 1 ? found : nullptr;
}

// ---- Contact delivery ----

void PhysicsWorld::DeliverContacts() {
  if (delivering_) return;  // a handler stepped the world: the outer delivery picks the new events up
  delivering_ = true;
  for (int round = 0; round < kMaxDeliveryRounds && !impl_->events.empty(); ++round) {
    std::swap(impl_->events, impl_->delivering);
    const std::vector<ContactEvent>& batch = impl_->delivering;
    for (size_t i = 0; i < batch.size(); ++i) {
      if (i + kPrefetchComponentAhead < batch.size()) {
        batch[i + kPrefetchComponentAhead].a.Prefetch();
        batch[i + kPrefetchComponentAhead].b.Prefetch();
      }
      if (i + kPrefetchPoseAhead < batch.size()) {
        PrefetchReceivers(batch[i + kPrefetchPoseAhead].a);
        PrefetchReceivers(batch[i + kPrefetchPoseAhead].b);
      }
      Deliver(batch[i]);
    }
    impl_->delivering.clear();
  }
  delivering_ = false;
}

void PhysicsWorld::Deliver(const ContactEvent& event) {
  Collider* a = event.a.Get();
  Collider* b = event.b.Get();
  if (!a || !b) return;
  if (event.kind == ContactEvent::Kind::TriggerExit) {
    // Also when one side was disabled inside the other: whatever is still active hears it leave.
    CallReceivers(*a, ContactHook::TriggerExit, [&](Component& component) { component.OnTriggerExit(*b); });
    CallReceivers(*b, ContactHook::TriggerExit, [&](Component& component) { component.OnTriggerExit(*a); });
    return;
  }
  // Skips contacts of colliders that an earlier handler destroyed, disabled or deactivated.
  if (!CanReceive(*a) || !CanReceive(*b)) return;
  if (event.kind == ContactEvent::Kind::TriggerEnter) {
    CallReceivers(*a, ContactHook::TriggerEnter, [&](Component& component) { component.OnTriggerEnter(*b); });
    if (CanReceive(*b))
      CallReceivers(*b, ContactHook::TriggerEnter, [&](Component& component) { component.OnTriggerEnter(*a); });
    return;
  }
  Collision collision;
  collision.points = event.points;
  collision.pointCount = event.pointCount;
  collision.collider = b;
  collision.otherCollider = a;
  collision.rigidbody = b->AttachedRigidBody();
  collision.otherRigidbody = a->AttachedRigidBody();
  collision.relativeVelocity = event.velocityB - event.velocityA;
  collision.normal = Vec2{} - event.normal;
  CallReceivers(*a, ContactHook::CollisionEnter, [&](Component& component) { component.OnCollisionEnter(collision); });
  if (!CanReceive(*b)) return;
  std::swap(collision.collider, collision.otherCollider);
  std::swap(collision.rigidbody, collision.otherRigidbody);
  collision.relativeVelocity = event.velocityA - event.velocityB;
  collision.normal = event.normal;
  CallReceivers(*b, ContactHook::CollisionEnter, [&](Component& component) { component.OnCollisionEnter(collision); });
}

}  // namespace gf
