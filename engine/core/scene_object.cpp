/*
 * Keeps the scene tree consistent as objects move, change parents, switch on and off and gain
 * components. World position, rotation and scale are not stored: they are worked out from the
 * local values by walking up the parents on each read. Writes change only local values and then
 * raise the version counter of the whole subtree. The active state is stored per object, so a
 * change is pushed down the tree, and the scene is told as each object flips.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/scene.h"

namespace gf {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// An object is active when its own flag and its parent's stored state are both set. If the result
// is unchanged the walk stops, since nothing below can differ. Parents activate before their
// children and deactivate after them. Loops go by index so that children_ may grow meanwhile.
void SceneObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    scene_->Activate(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
  } else {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
    scene_->Deactivate(*this);
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name && !child->destroyed_) return child.get();
  return nullptr;
}

// Depth first, this object before its children, so an early child's deep descendant wins over a
// later child.
SceneObject* SceneObject::FindInSubtree(std::string_view name) {
  if (name_ == name && !destroyed_) return this;
  for (auto& child : children_)
    if (auto* found = child->FindInSubtree(name)) return found;
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (SceneObject* ancestor = parent; ancestor; ancestor = ancestor->parent_)
    assert(ancestor != this && "an object cannot become its own descendant");
  // Read before the move, because both are computed through parent_. Scale is not kept: the object
  // takes on the new parent's.
  const Vec3 world = Position();
  const float worldRotation = Rotation();
  std::vector<std::unique_ptr<SceneObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
  std::unique_ptr<SceneObject> self;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == this) {
      // Ownership leaves the slot before the erase, which would otherwise destroy this object.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  }
  assert(self && "object missing from its parent's children");
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  // Needed when the local values are kept, since the world transform still changes with the
  // parent. With the world pose kept the version rises three times, so compare versions for
  // change, not for a count.
  TouchTransform();
  RefreshActiveInHierarchy();
}

void SceneObject::SetAsFirstSibling() {
  std::vector<std::unique_ptr<SceneObject>>& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const auto self =
      std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
  assert(self != siblings.end() && "object missing from its parent's children");
  // The siblings passed over keep their order: moving C in A, B, C gives C, A, B.
  std::rotate(siblings.begin(), self, self + 1);
}

void SceneObject::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  TouchTransform();
}

void SceneObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  TouchTransform();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  TouchTransform();
}

// Only x and y go through the parent's scale and rotation; z is simply added. Under an unrotated
// root at (10, 5, 1) with scale 2, local (3, 0, 4) is at (16, 5, 5).
Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  const Vec2 xy = parent_->TransformPoint(localPosition_.XY());
  return {xy, parent_->Position().z + localPosition_.z};
}

void SceneObject::SetPosition(Vec3 position) {
  if (!parent_) {
    SetLocalPosition(position);
    return;
  }
  const Vec2 local = parent_->InverseTransformPoint(position.XY());
  SetLocalPosition({local, position.z - parent_->Position().z});
}

float SceneObject::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void SceneObject::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees); }

Vec3 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
  const Vec3 scale = LossyScale();
  return Position().XY() + Rotate({local.x * scale.x, local.y * scale.y}, Rotation());
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. An axis scaled to 0 has no
// inverse and yields 0.
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  const Vec3 scale = LossyScale();
  const Vec2 unrotated = Rotate(world - Position().XY(), -Rotation());
  return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0};
}

void SceneObject::TouchTransform() {
  ++transformVersion_;
  for (auto& child : children_) child->TouchTransform();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  assert(!destroyed_ && "cannot add a component to a destroyed object");
  component->object_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  // The version changes before the scene hears of the component, so whoever reacts there already
  // sees the new one.
  ComponentsChanged();
  scene_->OnComponentAttached(attached);
}

void SceneObject::ComponentsChanged() {
  // One count for every object: an object made where a destroyed one stood never takes up its old versions.
  static std::atomic<uint64_t> changes{0};
  // The added 1 makes the first value 1, leaving 0 to objects whose components never changed.
  componentsVersion_ = changes.fetch_add(1, std::memory_order_relaxed) + 1;
  lacking_ = {};  // the indices have moved, or may have
}

void SceneObject::MarkLacking(const Component& component, ContactHook hook) {
  for (size_t i = 0; i < components_.size() && i < kMaxKnownLacking; ++i) {
    if (components_[i].get() != &component) continue;
    // Index 3 sets bit value 8. A component past the limit is not recorded and so keeps receiving
    // contacts.
    lacking_[static_cast<size_t>(hook)] |= 1u << i;
    return;
  }
}

}  // namespace gf
