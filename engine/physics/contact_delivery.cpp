/*
 * Records Box2D contacts as they begin and end, then hands them to the components on both sides in
 * a separate pass. BeginContact and EndContact only append to recorded_, holding the colliders by
 * checked references and copying the contact's numbers while it is at hand. Deliver swaps that
 * list into batch_ and runs the handlers event by event, so contacts recorded meanwhile wait for
 * the next round. DeliverOne looks at the colliders again, since earlier handlers may have
 * destroyed or disabled them.
 */
#include "engine/physics/contact_delivery.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collision.h"
#include "engine/physics/prefetch_ahead.h"
#include "engine/physics/rigid_body.h"

namespace gf {
namespace {

// Handlers that keep disabling colliders inside triggers could make exits forever; later ones wait a step.
constexpr int kMaxDeliveryRounds = 8;

// A marked ancestor is enough: the object counts as going away even while its own flags are still
// clear.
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
  // A body on the collider's own object was already served by the call above, so this test keeps
  // its components from hearing the event twice. IsDestroyed is asked after that call because its
  // handlers may have destroyed the body.
  if (body && &body->Object() != &own && !body->IsDestroyed()) CallActiveComponents(body->Object(), hook, call);
}

}  // namespace

void ContactDelivery::BeginContact(b2Contact* contact) {
  Collider* a = ColliderOf(contact->GetFixtureA());
  Collider* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  ContactEvent& event = recorded_.emplace_back();
  event.a = a->RefAs<Collider>();
  event.b = b->RefAs<Collider>();
  // One sensor is enough to make the pair a trigger. Box2D computes no contact points for sensors,
  // so the event carries only the two colliders.
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
    event.kind = ContactEvent::Kind::TriggerEnter;
    return;
  }
  event.kind = ContactEvent::Kind::Collision;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  event.normal = FromB2(manifold.normal);
  // A Box2D manifold has at most two points, which is also the room in Collision::points.
  event.pointCount = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < event.pointCount; ++i) event.points[i] = FromB2(manifold.points[i]);
  // Copied now, before Box2D applies this contact's impulse; read at delivery, they could already
  // include the bounce.
  event.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
  event.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
}

void ContactDelivery::EndContact(b2Contact* contact) {
  // Only triggers report an end; a solid contact ends without an event.
  if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
  Collider* a = ColliderOf(contact->GetFixtureA());
  Collider* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  ContactEvent& event = recorded_.emplace_back();
  event.kind = ContactEvent::Kind::TriggerExit;
  event.a = a->RefAs<Collider>();
  event.b = b->RefAs<Collider>();
}

void ContactDelivery::Deliver() {
  // A handler that leads back here returns at once, so batch_ is never swapped while the outer
  // loop walks it; the outer loop picks up what was recorded.
  if (delivering_) return;
  delivering_ = true;
  for (int round = 0; round < kMaxDeliveryRounds && !recorded_.empty(); ++round) {
    // batch_ is empty here, so recorded_ starts the round empty and both vectors keep their
    // capacity. If every delivery records one more event, rounds 0 to 7 deliver eight and the
    // ninth stays in recorded_ for a later call.
    std::swap(recorded_, batch_);
    const std::vector<ContactEvent>& batch = batch_;
    for (size_t i = 0; i < batch.size(); ++i) {
      if (i + kPrefetchComponentAhead < batch.size()) {
        batch[i + kPrefetchComponentAhead].a.Prefetch();
        batch[i + kPrefetchComponentAhead].b.Prefetch();
      }
      if (i + kPrefetchPoseAhead < batch.size()) {
        PrefetchReceivers(batch[i + kPrefetchPoseAhead].a);
        PrefetchReceivers(batch[i + kPrefetchPoseAhead].b);
      }
      DeliverOne(batch[i]);
    }
    batch_.clear();
  }
  delivering_ = false;
}

void ContactDelivery::DeliverOne(const ContactEvent& event) {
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
    // The handlers of a may have disabled or destroyed b, so b is checked again; a is not, so b
    // hears of the contact even if a has just dropped out.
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
  // First the view of a, with b as the struck side. Box2D's normal points from A to B, so it is
  // negated to point toward a. A ball a falling at (0, -5) onto a resting b gets velocity (0, 5),
  // and the normal (0, -1) becomes (0, 1).
  collision.relativeVelocity = event.velocityB - event.velocityA;
  collision.normal = Vec2{} - event.normal;
  CallReceivers(*a, ContactHook::CollisionEnter, [&](Component& component) { component.OnCollisionEnter(collision); });
  if (!CanReceive(*b)) return;
  // The same record turned round for b: the resting side of that example sees velocity (0, -5) and
  // normal (0, -1). The contact points are the same for both.
  std::swap(collision.collider, collision.otherCollider);
  std::swap(collision.rigidbody, collision.otherRigidbody);
  collision.relativeVelocity = event.velocityA - event.velocityB;
  collision.normal = event.normal;
  CallReceivers(*b, ContactHook::CollisionEnter, [&](Component& component) { component.OnCollisionEnter(collision); });
}

}  // namespace gf
