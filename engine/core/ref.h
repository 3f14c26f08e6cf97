#pragma once

#include <memory>

#include "engine/core/object_heap.h"

namespace gf {

// Shared by an object and the references to it; expires when the object is destroyed.
using LifeToken = std::shared_ptr<const char>;
inline LifeToken MakeLifeToken() { return std::allocate_shared<const char>(ObjectHeapAllocator<char>{}, '\0'); }

// A reference to a scene object or component that reads as none once the target has been destroyed.
// Never dangles: Get() checks the target's life token first.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, const LifeToken& life) : target_(target), life_(life), lifeAddress_(life.get()) {}
  template <typename U>
  Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_), lifeAddress_(other.lifeAddress_) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { *this = Ref(); }

  // Asks the memory for the target and its life token ahead of a Get, so that a loop over many references can
  // overlap the waits. Reaches nothing: the target may be gone.
  void Prefetch() const {
    __builtin_prefetch(lifeAddress_);
    __builtin_prefetch(target_);
  }
  // The life token alone, for a loop that checks the target's life but does not read the target.
  void PrefetchLife() const { __builtin_prefetch(lifeAddress_); }

 private:
  template <typename U>
  friend class Ref;
  T* target_ = nullptr;
  std::weak_ptr<const char> life_;
  const char* lifeAddress_ = nullptr;  // inside the token's shared block, beside the count that Get reads
};

}  // namespace gf
