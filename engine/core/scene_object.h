#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class Scene;

// A node of the scene: name, tag, layer, active flag, a parent and children, a 2D transform with z (for draw
// depth), and components. Created and destroyed only through its Scene; children are owned by their parent.
class SceneObject {
 public:
  GF_ON_OBJECT_HEAP
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& GetScene() const { return *scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activating wakes and enables the components of this object and its active children; deactivating
  // disables them and stops their routines.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  bool IsBeingDestroyed() const { return destroyRequested_; }

  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_[index]; }
  // The first direct child with this name, or null.
  SceneObject* FindChild(std::string_view name) const;
  // The first object with this name in this subtree (this object included), or null.
  SceneObject* FindInSubtree(std::string_view name);
  // Moves this object under another parent (null: a root), keeping its world position.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  // Moves this object before its siblings: in a canvas it is then drawn first, under them.
  void SetAsFirstSibling();

  // Transform. Rotation is about z in degrees; scale has z = 1 in practice.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  float Rotation() const;
  void SetRotation(float degrees);
  Vec3 LossyScale() const;
  // Maps a point of this object's local space to the world, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Incremented on every change of this object's transform or an ancestor's move by code.
  uint64_t TransformVersion() const { return transformVersion_; }
  // Asks the memory for the transform ahead of a loop that reaches this object among hundreds of others.
  void PrefetchTransform() const { __builtin_prefetch(&localPosition_); }
  // The same for what a call to the object's components reads: its parent, its state and its component list.
  void PrefetchComponents() const {
    __builtin_prefetch(&parent_);
    __builtin_prefetch(&destroyed_);
    __builtin_prefetch(components_.data());
  }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) return match;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() {
    if (auto* own = GetComponent<T>()) return own;
    for (auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out) {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    for (auto& child : children_) child->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // True when the component at this index is known to lack the contact callback (see Component::OnCollisionEnter):
  // delivering a contact to it would do nothing. Only the first kMaxKnownLacking components are ever known.
  bool LacksHook(size_t index, ContactHook hook) const {
    return index < kMaxKnownLacking && (lacking_[static_cast<size_t>(hook)] >> index & 1u) != 0;
  }
  // Changes whenever a component is added to this object or removed from it, to a value no object had before:
  // code that keeps what it found among the components knows when to look again.
  uint64_t ComponentsVersion() const { return componentsVersion_; }

  Ref<SceneObject> Self() { return Ref<SceneObject>(this, life_); }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void TouchTransform();
  void RefreshActiveInHierarchy();
  void ComponentsChanged();
  // Called by a component's base contact callback; forgotten whenever the components change.
  void MarkLacking(const Component& component, ContactHook hook);
  static constexpr size_t kMaxKnownLacking = 32;

  // What moving an object touches (its transform, its version and the children that count it too) fills the
  // object's first cache line alone: hundreds of objects are moved every frame by tweens and bodies.
  alignas(64) Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint64_t transformVersion_ = 0;
  std::vector<std::unique_ptr<SceneObject>> children_;
  SceneObject* parent_ = nullptr;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
  // Per contact callback, a bit for each of the first components known to lack it. A ball carries half a dozen
  // components and only one of them hears its strikes: each contact would otherwise read all of them.
  std::array<uint32_t, 3> lacking_{};
  LifeToken life_ = MakeLifeToken();
};

// Shows or hides the object a scene field names; nothing when it is unset or gone.
inline void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace gf
