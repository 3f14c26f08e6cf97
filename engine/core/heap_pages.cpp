#include "engine/core/heap_pages.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define GLOOPFALL_LARGE_HEAP_PAGES 1
#endif

namespace gf {

#ifdef GLOOPFALL_LARGE_HEAP_PAGES

namespace {
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
constexpr size_t kPiece = 64 << 10;  // below the size malloc maps on its own, so it comes from the heap

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }
}  // namespace

bool UseLargePagesForTheHeap(size_t reserveBytes) {
  // One heap for every thread: the others would get heaps of their own, mapped without large pages.
  mallopt(M_ARENA_MAX, 1);
  // Every growth of the heap adds the reserve, and freeing never hands its top back: a part given back and
  // taken again would come back on small pages.
  const int reserve = static_cast<int>(reserveBytes);
  if (mallopt(M_TOP_PAD, reserve) == 0 || mallopt(M_TRIM_THRESHOLD, 2 * reserve) == 0) return false;
  const uintptr_t before = HeapEnd();
  std::vector<void*> pieces;
  while (HeapEnd() == before && pieces.size() < 4096) pieces.push_back(std::malloc(kPiece));
  for (void* piece : pieces) std::free(piece);
  const uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1), to = HeapEnd() & ~(kLargePage - 1);
  if (to <= from) return false;
  return madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
}

#else

bool UseLargePagesForTheHeap(size_t) { return false; }

#endif

}  // namespace gf
