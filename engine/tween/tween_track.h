#pragma once

#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/value_binding.h"

namespace gf {

// What one tween animates: reads its start value once, then writes the value for each eased progress.
// Internal to the tween system; code builds tracks through TweenManager.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual bool TargetAlive() const = 0;
  // Asks the memory for what the next step will read of the target (see Ref::Prefetch).
  virtual void PrefetchTarget() const {}
  // The object the animated value belongs to, or null for a free value.
  virtual SceneObject* TargetObject() const = 0;
  // Reads the start value (the one given to SetStart, else the target's current value) and fixes the end.
  // Called once, when the tween first renders; called only while the target is alive.
  virtual void Capture() = 0;
  // Writes the value at eased progress (0 the start, 1 the end; Back and Elastic eases go beyond).
  virtual void Apply(float eased) = 0;

  // Optional settings; each answers false when this kind of track has no such setting.
  virtual bool SetRelative(bool /*relative*/) { return false; }
  virtual bool SetStart(float /*value*/) { return false; }
  virtual bool SetStart(Vec3 /*value*/) { return false; }
  virtual bool SetStart(Color /*value*/) { return false; }
  // True when a start value was given, so the tween shows it as soon as it starts, before its delay.
  virtual bool HasStart() const { return false; }
};

// Accessors: where a track reads and writes. Each names its value type and checks its target's life.
struct LocalPositionAccess {
  using Value = Vec3;
  Ref<SceneObject> object;
  Value Get() const { return object->LocalPosition(); }
  void Set(Value value) const { object->SetLocalPosition(value); }
  bool Alive() const { return static_cast<bool>(object); }
  SceneObject* Object() const { return object.Get(); }
  void Prefetch() const { object.Prefetch(); }
};

struct PositionAccess {
  using Value = Vec3;
  Ref<SceneObject> object;
  Value Get() const { return object->Position(); }
  void Set(Value value) const { object->SetPosition(value); }
  bool Alive() const { return static_cast<bool>(object); }
  SceneObject* Object() const { return object.Get(); }
  void Prefetch() const { object.Prefetch(); }
};

struct LocalScaleAccess {
  using Value = Vec3;
  Ref<SceneObject> object;
  Value Get() const { return object->LocalScale(); }
  void Set(Value value) const { object->SetLocalScale(value); }
  bool Alive() const { return static_cast<bool>(object); }
  SceneObject* Object() const { return object.Get(); }
  void Prefetch() const { object.Prefetch(); }
};

struct LocalRotationAccess {
  using Value = float;
  Ref<SceneObject> object;
  Value Get() const { return object->LocalRotation(); }
  void Set(Value degrees) const { object->SetLocalRotation(degrees); }
  bool Alive() const { return static_cast<bool>(object); }
  SceneObject* Object() const { return object.Get(); }
  void Prefetch() const { object.Prefetch(); }
};

struct RotationAccess {
  using Value = float;
  Ref<SceneObject> object;
  Value Get() const { return object->Rotation(); }
  void Set(Value degrees) const { object->SetRotation(degrees); }
  bool Alive() const { return static_cast<bool>(object); }
  SceneObject* Object() const { return object.Get(); }
  void Prefetch() const { object.Prefetch(); }
};

// A binding's member and owner, copied in front of it: a step of a member binding reads these alone, and the
// binding's functions (a hundred bytes) would otherwise sit between the track and them.
template <typename T>
struct MemberReach {
  T* member;
  Ref<Component> owner;
  explicit MemberReach(const ValueBinding<T>& binding) : member(binding.member), owner(binding.owner) {}
};

template <typename T>
struct BindingAccess {
  using Value = T;
  explicit BindingAccess(ValueBinding<T> bound) : reach(bound), binding(std::move(bound)) {}
  MemberReach<T> reach;
  ValueBinding<T> binding;  // never changed: reach stays a copy of its member and owner
  Value Get() const { return reach.member ? *reach.member : binding.get(); }
  void Set(const Value& value) const {
    if (reach.member)
      *reach.member = value;
    else
      binding.set(value);
  }
  bool Alive() const { return reach.member ? static_cast<bool>(reach.owner) : binding.Alive(); }
  SceneObject* Object() const { return binding.object.Get(); }
  // A step checks the owner's life and writes the member; it never reads the rest of the owner.
  void Prefetch() const {
    if (!reach.member) return;
    reach.owner.PrefetchLife();
    __builtin_prefetch(reach.member);
  }
};

// The alpha channel of a bound colour; the other channels are left as they are at each write.
struct AlphaAccess {
  using Value = float;
  explicit AlphaAccess(ValueBinding<Color> bound) : reach(bound), binding(std::move(bound)) {}
  MemberReach<Color> reach;
  ValueBinding<Color> binding;  // never changed: reach stays a copy of its member and owner
  Value Get() const { return reach.member ? reach.member->a : binding.get().a; }
  void Set(Value alpha) const {
    if (reach.member) {
      reach.member->a = alpha;
      return;
    }
    Color color = binding.get();
    color.a = alpha;
    binding.set(color);
  }
  bool Alive() const { return reach.member ? static_cast<bool>(reach.owner) : binding.Alive(); }
  SceneObject* Object() const { return binding.object.Get(); }
  // A step checks the owner's life and writes the member; it never reads the rest of the owner.
  void Prefetch() const {
    if (!reach.member) return;
    reach.owner.PrefetchLife();
    __builtin_prefetch(reach.member);
  }
};

// The signed difference from one angle to another, taken the short way round: in [-180, 180].
inline float ShortestTurn(float fromDegrees, float toDegrees) {
  float turn = std::fmod(toDegrees - fromDegrees, 360.f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

// Interpolates from a start value to an end value.
template <typename Access>
class ValueTrack final : public TweenTrack {
 public:
  using T = typename Access::Value;

  // `shortestTurn` (angles only) makes an absolute end angle the nearest turn from the start.
  ValueTrack(Access access, T end, bool shortestTurn = false)
      : end_(end), access_(std::move(access)), target_(end), shortestTurn_(shortestTurn) {}

  bool TargetAlive() const override { return access_.Alive(); }
  SceneObject* TargetObject() const override { return access_.Object(); }
  void PrefetchTarget() const override { access_.Prefetch(); }

  void Capture() override {
    start_ = given_ ? *given_ : access_.Get();
    if constexpr (std::is_same_v<T, Color>) {
      end_ = target_;
    } else {
      end_ = relative_ ? start_ + target_ : target_;
      if constexpr (std::is_same_v<T, float>)
        if (shortestTurn_ && !relative_) end_ = start_ + ShortestTurn(start_, target_);
    }
  }
  void Apply(float eased) override { access_.Set(Lerp(start_, end_, eased)); }

  bool SetRelative(bool relative) override {
    if constexpr (std::is_same_v<T, Color>) {
      return false;
    } else {
      relative_ = relative;
      return true;
    }
  }
  bool SetStart(float value) override { return Give(value); }
  bool SetStart(Vec3 value) override { return Give(value); }
  bool SetStart(Color value) override { return Give(value); }
  bool HasStart() const override { return given_.has_value(); }

 private:
  template <typename V>
  bool Give(const V& value) {
    if constexpr (std::is_same_v<V, T>) {
      given_ = value;
      return true;
    } else {
      return false;
    }
  }

  // What a step reads first (start_, end_, then the accessor), in one run of memory; what only Capture reads
  // after it.
  T start_{};
  T end_;
  Access access_;
  T target_;
  std::optional<T> given_;
  bool relative_ = false;
  bool shortestTurn_;
};

}  // namespace gf
