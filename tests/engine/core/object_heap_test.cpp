/*
 * Checks the allocator behind scene objects: alignment, reuse, neighbouring placement, use from
 * two threads, and the sizes it passes on to the general heap. Most tests compare the count of
 * blocks in use before and after, so each block taken must be freed with the size and alignment it
 * was asked for. All but the last test are left out under the address sanitiser.
 */
#include "engine/core/object_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"

namespace gf {
namespace {

#if !defined(__SANITIZE_ADDRESS__)

uintptr_t Address(const void* block) { return reinterpret_cast<uintptr_t>(block); }

TEST(ObjectHeap, BlocksAreAlignedAsAskedLieSideBySideAndAreReused) {
  struct Case {
    size_t bytes, alignment;
  };
  for (const Case c :
       {Case{1, 8}, Case{24, 8}, Case{40, 16}, Case{96, 32}, Case{192, 64}, Case{200, 64}, Case{2048, 16}}) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes aligned to " << c.alignment);
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(object_heap::Allocate(c.bytes, c.alignment));
    for (void* block : blocks) {
      EXPECT_EQ(Address(block) % c.alignment, 0u);
      std::memset(block, 0xab, c.bytes);
    }
    void* last = blocks.back();
    object_heap::Free(last, c.bytes, c.alignment);
    // The block is handed out again here, so it is still held and the loop below frees each block
    // once.
    EXPECT_EQ(object_heap::Allocate(c.bytes, c.alignment), last) << "the block freed last is the next one given";
    for (void* block : blocks) object_heap::Free(block, c.bytes, c.alignment);
  }
}

TEST(ObjectHeap, BlocksMadeOneAfterAnotherFollowOneAnotherInMemory) {
  // A size no object of the engine has, so no earlier test left its blocks in another order.
  constexpr size_t kBytes = 1936;
  std::vector<void*> blocks;
  for (int i = 0; i < 64; ++i) blocks.push_back(object_heap::Allocate(kBytes));
  int adjacent = 0;
  // The 64 blocks make 63 neighbouring pairs, of which two may break where a run ends. A block at
  // a lower address than the one before wraps to a huge unsigned difference and does not count.
  for (size_t i = 1; i < blocks.size(); ++i) adjacent += Address(blocks[i]) - Address(blocks[i - 1]) == kBytes;
  EXPECT_GE(adjacent, 61) << "all but where a new run starts";
  const size_t reserved = object_heap::Current().reservedBytes;
  EXPECT_GT(reserved, 0u);
  EXPECT_EQ(reserved % (size_t{2} << 20), 0u) << "taken from the system a large page at a time";
  for (void* block : blocks) object_heap::Free(block, kBytes);
}

TEST(ObjectHeap, SceneObjectsAndTheirComponentsLiveOnItAndLeaveItWhenDestroyed) {
  Scene scene;
  // Read after the scene is made, so whatever the scene itself holds is not counted.
  const size_t before = object_heap::Current().blocksInUse;
  SceneObject& object = scene.CreateObject("Ball");
  object.AddComponent<SpriteRenderer>();
  // The object and its component, and the life token of each.
  EXPECT_GE(object_heap::Current().blocksInUse, before + 4);
  scene.Destroy(object);
  scene.Tick(1.0 / 60);
  EXPECT_EQ(object_heap::Current().blocksInUse, before);
}

TEST(ObjectHeap, ThreadsMayAllocateAndFreeAtOnce) {
  const size_t before = object_heap::Current().blocksInUse;
  auto churn = [](uint8_t mark) {
    std::vector<uint8_t*> kept;
    for (int i = 0; i < 20000; ++i) {
      auto* block = static_cast<uint8_t*>(object_heap::Allocate(48));
      std::memset(block, mark, 48);
      kept.push_back(block);
      // Each thread holds up to 100 blocks and frees its oldest at the 101st, so both allocate and
      // free in turn throughout. The marks differ, so a block given to both threads could show the
      // wrong one.
      if (kept.size() > 100) {
        EXPECT_EQ(kept.front()[47], mark) << "a block written by one thread only";
        object_heap::Free(kept.front(), 48);
        kept.erase(kept.begin());
      }
    }
    for (uint8_t* block : kept) object_heap::Free(block, 48);
  };
  std::thread other(churn, uint8_t{1});
  churn(2);
  // Joined before the count is read, as the other thread may still hold blocks until then.
  other.join();
  EXPECT_EQ(object_heap::Current().blocksInUse, before);
}

#endif

TEST(ObjectHeap, LargeOrOveralignedBlocksComeFromTheGeneralHeap) {
  const size_t before = object_heap::Current().blocksInUse;
  void* large = object_heap::Allocate(64 << 10);
  void* overaligned = object_heap::Allocate(64, 4096);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(overaligned) % 4096, 0u);
  EXPECT_EQ(object_heap::Current().blocksInUse, before);
  object_heap::Free(large, 64 << 10);
  object_heap::Free(overaligned, 64, 4096);
}

}  // namespace
}  // namespace gf
