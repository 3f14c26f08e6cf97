#include "engine/core/object_heap.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define GLOOPFALL_OBJECT_HEAP 1
#endif

namespace gf::object_heap {

#ifdef GLOOPFALL_OBJECT_HEAP

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestBlock = 2048;  // larger objects are rare: the general heap serves them
constexpr std::size_t kClasses = kLargestBlock / kGranule;
constexpr std::size_t kRunBytes = std::size_t{64} << 10;    // one size class's blocks, side by side
constexpr std::size_t kRegionBytes = std::size_t{2} << 20;  // one large page
constexpr std::size_t kMaxAlignment = 64;                   // runs start on cache lines

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  void* Allocate(std::size_t bytes) {
    const std::size_t index = ClassOf(bytes);
    std::lock_guard lock(mutex_);
    FreeBlock*& free = free_[index];
    if (!free && !Refill(index)) return nullptr;
    FreeBlock* block = free;
    free = block->next;
    ++inUse_;
    return block;
  }

  void Free(void* block, std::size_t bytes) {
    const std::size_t index = ClassOf(bytes);
    std::lock_guard lock(mutex_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[index];
    free_[index] = freed;
    --inUse_;
  }

  Figures Current() {
    std::lock_guard lock(mutex_);
    return {reserved_, inUse_};
  }

  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

 private:
  // Carves a run into blocks of the class, listed in address order, so the next allocations lie side by side.
  bool Refill(std::size_t index) {
    auto* run = static_cast<char*>(TakeRun());
    if (!run) return false;
    const std::size_t size = (index + 1) * kGranule;
    FreeBlock* head = nullptr;
    for (std::size_t i = kRunBytes / size; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(run + i * size);
      block->next = head;
      head = block;
    }
    free_[index] = head;
    return true;
  }

  void* TakeRun() {
    if (regionUsed_ + kRunBytes > kRegionBytes && !MapRegion()) return nullptr;
    void* run = region_ + regionUsed_;
    regionUsed_ += kRunBytes;
    return run;
  }

  // A region aligned to a large page, so the kernel can back it with one.
  bool MapRegion() {
    const std::size_t mapped = 2 * kRegionBytes;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return false;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + mapped, alignedEnd = aligned + kRegionBytes;
    if (end > alignedEnd) munmap(reinterpret_cast<void*>(alignedEnd), end - alignedEnd);
    madvise(reinterpret_cast<void*>(aligned), kRegionBytes, MADV_HUGEPAGE);  // a hint: small pages still work
    region_ = reinterpret_cast<char*>(aligned);
    regionUsed_ = 0;
    reserved_ += kRegionBytes;
    return true;
  }

  std::mutex mutex_;
  std::array<FreeBlock*, kClasses> free_{};
  char* region_ = nullptr;
  std::size_t regionUsed_ = kRegionBytes;
  std::size_t reserved_ = 0;
  std::size_t inUse_ = 0;
};

// Never destroyed: objects may be freed during the destruction of other statics.
Pool& ThePool() {
  alignas(Pool) static unsigned char storage[sizeof(Pool)];
  static Pool* pool = ::new (storage) Pool;
  return *pool;
}

bool Pooled(std::size_t rounded, std::size_t alignment) {
  return rounded > 0 && rounded <= kLargestBlock && alignment <= kMaxAlignment;
}

}  // namespace

namespace {
// Rounded up to the alignment, the size alone names the class: every block of a class lies at a multiple of its
// size from a run that starts on a cache line, so it has the alignment of any size it serves.
std::size_t Rounded(std::size_t bytes, std::size_t alignment) {
  return (bytes + alignment - 1) / alignment * alignment;
}
}  // namespace

void* Allocate(std::size_t bytes, std::size_t alignment) {
  const std::size_t rounded = Rounded(bytes, alignment);
  if (!Pooled(rounded, alignment)) return ::operator new (bytes, std::align_val_t{alignment});
  void* block = ThePool().Allocate(rounded);
  if (!block) throw std::bad_alloc();
  return block;
}

void Free(void* block, std::size_t bytes, std::size_t alignment) noexcept {
  if (!block) return;
  const std::size_t rounded = Rounded(bytes, alignment);
  if (Pooled(rounded, alignment))
    ThePool().Free(block, rounded);
  else
    ::operator delete (block, std::align_val_t{alignment});
}

Figures Current() { return ThePool().Current(); }

#else

void* Allocate(std::size_t bytes, std::size_t alignment) { return ::operator new (bytes, std::align_val_t{alignment}); }
void Free(void* block, std::size_t, std::size_t alignment) noexcept {
  ::operator delete (block, std::align_val_t{alignment});
}
Figures Current() { return {}; }

#endif

}  // namespace gf::object_heap
