#pragma once

#include <cstddef>

namespace gf {

// Asks the kernel to back the heap with large (2 MB) pages where it offers them, for the rest of the process.
// A frame reads thousands of small objects spread over the heap (balls, floating texts, their tweens); with
// 4 KB pages most of those reads also miss the address cache, and a miss costs the most in a virtual machine.
// Call it first thing in main, before threads start: it makes every thread allocate from the main heap, grows
// that heap by reserveBytes (address space: pages are only used once touched) and marks the new part for large
// pages. Answers whether it did; it does nothing (and says false) where the C library or the kernel cannot, or
// under a sanitiser, whose allocator is its own.
bool UseLargePagesForTheHeap(size_t reserveBytes = size_t{128} << 20);

}  // namespace gf
