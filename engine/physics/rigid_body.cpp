/*
 * Keeps a Box2D body and its scene object in the same pose, in both directions. FollowObject
 * carries a move made by code into the body; WriteBackToObject carries simulated motion out to the
 * object. Both update the seen transform version and the last written pose, so neither takes the
 * other's change for a new one. The velocity setters also store their value in def_, which the
 * getters return while there is no body or the world is gone.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace gf {

RigidBody::RigidBody(PhysicsWorld& world, RigidBodyDef def) : world_(&world, world.life_), def_(def) {}

RigidBody::~RigidBody() {
  // SIZE_MAX is the index a body starts with, so one that never joined the world is not removed
  // from it.
  if (PhysicsWorld* world = world_.Get(); world && worldIndex_ != SIZE_MAX) world->RemoveBody(*this);
}

void RigidBody::Awake() {
  if (PhysicsWorld* world = world_.Get()) world->AddBody(*this);
}

void RigidBody::OnEnable() {
  if (!body_ || !world_.Get()) return;
  // FollowObject skips a disabled body, so moves made meanwhile are caught up here, before
  // enabling brings its shapes back into collision at the body's current pose.
  PlaceAtObject();
  body_->SetEnabled(true);
}

void RigidBody::OnDisable() {
  if (body_ && world_.Get()) body_->SetEnabled(false);  // Box2D wakes what touched it
}

void RigidBody::OnDestroy() {
  if (PhysicsWorld* world = world_.Get(); world && worldIndex_ != SIZE_MAX) world->RemoveBody(*this);
}

void RigidBody::PlaceAtObject() {
  const SceneObject& object = Object();
  body_->SetTransform(ToB2(object.Position().XY()), ToRadians(object.Rotation()));
  seenTransformVersion_ = object.TransformVersion();
  // Read back from the body rather than taken from the object, so the exact comparisons in
  // WriteBackToObject find no difference until the simulation changes the pose.
  writtenPosition_ = FromB2(body_->GetPosition());
  writtenAngle_ = body_->GetAngle();
}

void RigidBody::FollowObject() {
  if (Object().TransformVersion() == seenTransformVersion_ || !body_->IsEnabled()) return;
  PlaceAtObject();
  // Box2D's SetTransform does not wake a body, so a sleeping one would stay hanging at its new
  // place.
  body_->SetAwake(true);
  WakeTouching(*body_);
}

void RigidBody::PrefetchComponent() const {
  __builtin_prefetch(this);
  __builtin_prefetch(&body_);
  __builtin_prefetch(&writtenPosition_);
}

void RigidBody::PrefetchPose() const {
  Object().PrefetchTransform();
  __builtin_prefetch(body_);
}

void RigidBody::WriteBackToObject() {
  const b2Vec2 position = body_->GetPosition();
  const float angle = body_->GetAngle();
  const bool moved = position.x != writtenPosition_.x || position.y != writtenPosition_.y;
  const bool turned = angle != writtenAngle_;
  if (!moved && !turned) return;
  SceneObject& object = Object();
  const SceneObject* parent = object.Parent();
  // Each write counts once in the version of the object and of everything under it.
  uint64_t writes = 0;
  if (moved) {
    const Vec2 world = FromB2(position);
    const Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
    object.SetLocalPosition({local, object.LocalPosition().z});
    writtenPosition_ = world;
    ++writes;
  }
  if (turned) {
    const float degrees = ToDegrees(angle);
    // The body's angle is in world space: at 90 degrees under a parent turned by 30, the object
    // gets a local 60.
    object.SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
    writtenAngle_ = angle;
    ++writes;
  }
  // The write moved the object and everything under it; none of that was code moving them. The colliders were
  // in step when the world stepped (nothing runs between the sync and this write), so their objects' versions
  // moved on by the writes alone: counted here without reading the objects, one more line per ball a frame.
  seenTransformVersion_ = object.TransformVersion();
  // A body that moved and turned adds 2, one that only moved adds 1; without this its colliders
  // would look as if code had moved them.
  for (Collider* collider : attached_) collider->seenTransformVersion_ += writes;
}

void RigidBody::SetType(BodyType type) {
  def_.type = type;
  if (body_ && world_.Get()) body_->SetType(ToB2(type));
}

void RigidBody::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (body_ && world_.Get()) body_->SetGravityScale(scale);
}

Vec2 RigidBody::Velocity() const { return body_ && world_.Get() ? FromB2(body_->GetLinearVelocity()) : def_.velocity; }

void RigidBody::SetVelocity(Vec2 velocity) {
  def_.velocity = velocity;
  if (body_ && world_.Get()) body_->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::AngularVelocity() const {
  return body_ && world_.Get() ? ToDegrees(body_->GetAngularVelocity()) : def_.angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  def_.angularVelocity = degreesPerSecond;
  if (body_ && world_.Get()) body_->SetAngularVelocity(ToRadians(degreesPerSecond));
}

void RigidBody::AddForce(Vec2 force) {
  // Passing true wakes a sleeping body, which would otherwise ignore the force.
  if (body_ && world_.Get()) body_->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  if (body_ && world_.Get()) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

float RigidBody::Mass() const { return body_ && world_.Get() ? body_->GetMass() : 0; }

Vec2 RigidBody::Position() const {
  return body_ && world_.Get() ? FromB2(body_->GetPosition()) : Object().Position().XY();
}

bool RigidBody::IsAwake() const { return body_ && world_.Get() && body_->IsAwake(); }

void RigidBody::WakeUp() {
  if (body_ && world_.Get()) body_->SetAwake(true);
}

}  // namespace gf
