#include "engine/core/heap_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gf {
namespace {

// The size of the largest part of the heap that the kernel was asked to back with large pages, from the
// process's own memory map.
size_t LargestAdvisedHeap() {
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  size_t largest = 0, size = 0;
  bool heap = false;
  while (std::getline(maps, line)) {
    const bool header = !line.empty() && line.find(':') > line.find(' ');
    if (header) {
      heap = line.find("[heap]") != std::string::npos;
      size = 0;
    } else if (heap && line.rfind("Size:", 0) == 0) {
      std::istringstream(line.substr(5)) >> size;
    } else if (heap && line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos) {
      largest = std::max(largest, size * 1024);
    }
  }
  return largest;
}

bool KernelOffersLargePages() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(HeapPages, TheHeapGrowsByTheReserveMarkedForLargePagesAndStaysUsable) {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_FALSE(UseLargePagesForTheHeap()) << "the sanitiser's allocator is its own";
#else
  if (!KernelOffersLargePages()) GTEST_SKIP() << "this kernel offers no large pages";
  constexpr size_t kReserve = size_t{64} << 20;
  ASSERT_TRUE(UseLargePagesForTheHeap(kReserve));
  EXPECT_GE(LargestAdvisedHeap(), kReserve - (size_t{4} << 20)) << "all but its unaligned ends";
  // Small blocks still come and go, written to the last byte.
  for (int round = 0; round < 1000; ++round) {
    auto* block = static_cast<char*>(std::malloc(static_cast<size_t>(round) * 97 + 1));
    ASSERT_NE(block, nullptr);
    block[static_cast<size_t>(round) * 97] = 1;
    std::free(block);
  }
#endif
}

}  // namespace
}  // namespace gf
