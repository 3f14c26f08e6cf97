#pragma once

#include <cstddef>
#include <new>

namespace gf {

// Memory for the small objects that every frame reads in their hundreds (scene objects, components, tweens,
// life tokens), kept together on large (2 MB) pages where the kernel offers them. Spread over the general heap on
// 4 KB pages, most reads of such an object also missed the address cache, which costs the most in a virtual
// machine. Blocks of one size class are carved from runs of their own, so objects made together stay together.
// Blocks are reused, never handed back to the system: the pool stays as large as the most objects alive at once.
// Safe to use from any thread. Under a sanitiser every block comes from the general heap, which it watches.
namespace object_heap {

void* Allocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t));
// bytes and alignment as given to Allocate.
void Free(void* block, std::size_t bytes, std::size_t alignment = alignof(std::max_align_t)) noexcept;

struct Figures {
  std::size_t reservedBytes = 0;  // taken from the system
  std::size_t blocksInUse = 0;
};
Figures Current();

}  // namespace object_heap

// Class-scope allocation functions that place a class and everything derived from it on the object heap.
#define GF_ON_OBJECT_HEAP                                                                                         \
  static void* operator new(std::size_t bytes) { return ::gf::object_heap::Allocate(bytes); }                     \
  static void* operator new(std::size_t bytes, std::align_val_t alignment) {                                      \
    return ::gf::object_heap::Allocate(bytes, static_cast<std::size_t>(alignment));                               \
  }                                                                                                               \
  static void operator delete(void* block, std::size_t bytes) noexcept { ::gf::object_heap::Free(block, bytes); } \
  static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept {              \
    ::gf::object_heap::Free(block, bytes, static_cast<std::size_t>(alignment));                                   \
  }

// A standard allocator on the object heap, for std::allocate_shared.
template <typename T>
struct ObjectHeapAllocator {
  using value_type = T;
  ObjectHeapAllocator() = default;
  template <typename U>
  ObjectHeapAllocator(const ObjectHeapAllocator<U>&) {}
  T* allocate(std::size_t count) { return static_cast<T*>(object_heap::Allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { object_heap::Free(block, count * sizeof(T), alignof(T)); }
  template <typename U>
  bool operator==(const ObjectHeapAllocator<U>&) const {
    return true;
  }
};

}  // namespace gf
