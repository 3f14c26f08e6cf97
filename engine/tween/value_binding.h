#pragma once

#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"

namespace gf {

// How a tween reads and writes a value that lives in some component: a sprite's colour, an image's tint, a
// group's alpha, a slider's value. The tween checks `alive` before every read or write and dies with its
// target, so a binding never reaches a destroyed owner.
//
// A binding of a plain data member (BindMember) also keeps the member's address and its owner: tweens then
// read, write and check it directly, without a call through get, set and alive, which costs several times the
// interpolation when hundreds of labels fade at once.
template <typename T>
struct ValueBinding {
  std::function<T()> get;
  std::function<void(const T&)> set;
  std::function<bool()> alive;  // empty: the value never dies
  Ref<SceneObject> object;      // the object the value belongs to, for lookups by object; may be none
  T* member = nullptr;          // the value itself, valid while `owner` lives; null: reached through get and set
  Ref<Component> owner;

  explicit operator bool() const { return member || (get && set); }
  bool Alive() const {
    if (member) return static_cast<bool>(owner);
    return !alive || alive();
  }
  // See Ref::Prefetch; only member bindings have anything to ask for.
  void Prefetch() const {
    if (!member) return;
    owner.Prefetch();
    __builtin_prefetch(member);
  }
  // Only while Alive().
  T Get() const { return member ? *member : get(); }
  void Set(const T& value) const {
    if (member)
      *member = value;
    else
      set(value);
  }
};

// Binds a data member of a component: BindMember(image, &Image::color), BindMember(group, &CanvasGroup::alpha).
template <typename C, typename T>
ValueBinding<T> BindMember(C& owner, T C::*member) {
  Ref<C> ref = owner.template RefAs<C>();
  return {[ref, member] { return (*ref).*member; },
          [ref, member](const T& value) { (*ref).*member = value; },
          [ref] { return static_cast<bool>(ref); },
          owner.Object().Self(),
          &(owner.*member),
          ref};
}

// Binds a getter and setter pair of a component: BindProperty<float>(slider, &Slider::Value, &Slider::SetValue).
template <typename T, typename C, typename Getter, typename Setter>
ValueBinding<T> BindProperty(C& owner, Getter getter, Setter setter) {
  Ref<C> ref = owner.template RefAs<C>();
  return {[ref, getter] { return static_cast<T>(std::invoke(getter, *ref)); },
          [ref, setter](const T& value) { std::invoke(setter, *ref, value); },
          [ref] { return static_cast<bool>(ref); },
          owner.Object().Self(),
          nullptr,
          {}};
}

inline ValueBinding<Color> BindColor(SpriteRenderer& sprite) { return BindMember(sprite, &SpriteRenderer::color); }

}  // namespace gf
