#include "engine/physics/collider.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace gf {

Collider::Collider(PhysicsWorld& world) : world_(&world, world.life_) {}

Collider::~Collider() {
  // Partners must not keep a pointer to this collider: another one may later live at the same address.
  for (Collider* partner : ignored_) std::erase(partner->ignored_, this);
  PhysicsWorld* world = world_.Get();
  if (world) world->ForgetIgnoredPairs(ignored_.size());
  if (world && worldIndex_ != SIZE_MAX) world->RemoveCollider(*this);
}

void Collider::PrefetchComponent() const {
  __builtin_prefetch(this);
  __builtin_prefetch(&seenTransformVersion_);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = world_.Get()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = world_.Get()) world->RemoveCollider(*this);
}

void Collider::GeometryChanged() {
  // The next sync compares the rebuilt geometry with the fixture's and reshapes it in place.
  seenTransformVersion_ = UINT64_MAX;
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A new fixture, so contacts that began as solid never end as triggers (or the other way round).
  if (PhysicsWorld* world = world_.Get(); world && worldIndex_ != SIZE_MAX) world->QueueRebuild(*this);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (PhysicsWorld* world = world_.Get()) world->ApplyMaterial(*this);
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  if (PhysicsWorld* world = world_.Get()) world->ApplyMaterial(*this);
}

void Collider::SetDensity(float density) {
  density_ = density;
  if (PhysicsWorld* world = world_.Get()) world->ApplyDensity(*this);
}

void Collider::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  GeometryChanged();
}

std::optional<Bounds> Collider::WorldBounds() const {
  if (!fixture_ || !world_.Get()) return std::nullopt;
  b2AABB box;
  fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
  return Bounds{{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
  return fixture_ && world_.Get() && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

int Collider::Overlap(const ContactFilter& filter, std::span<Collider*> results) {
  PhysicsWorld* world = world_.Get();
  return world ? world->OverlapCollider(*this, filter, results) : 0;
}

}  // namespace gf
