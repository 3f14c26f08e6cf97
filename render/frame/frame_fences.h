#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>

namespace gf {

// Keeps a GL renderer from running more than a few presented frames ahead of the driver. Without a display
// nothing makes the driver finish a frame before the next is queued, so queued frames would pile up in memory;
// waiting for the frame before the last one, rather than the last, lets the driver draw a frame while the next
// one is built. Works with SDL's OpenGL renderer when the driver has fences (GL 3.2 or ARB_sync); otherwise
// Available() is false and nothing is waited for.
class FrameFences {
 public:
  // The renderer's GL context must be current (it is after SDL_CreateRenderer and every SDL render call).
  explicit FrameFences(SDL_Renderer* renderer);
  ~FrameFences();
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  bool Available() const { return fenceSync_ != nullptr; }
  // Marks the end of the frame just presented.
  void MarkPresented();
  // Waits until at most `unfinished` marked frames are still being drawn by the driver.
  void WaitUntilAtMost(size_t unfinished);
  // Marked frames not yet waited for.
  size_t Pending() const { return pending_.size(); }

 private:
  using Sync = struct __GLsync*;
  using FenceSyncFn = Sync (*)(unsigned condition, unsigned flags);
  using ClientWaitSyncFn = unsigned (*)(Sync sync, unsigned flags, uint64_t timeout);
  using DeleteSyncFn = void (*)(Sync sync);

  FenceSyncFn fenceSync_ = nullptr;
  ClientWaitSyncFn clientWaitSync_ = nullptr;
  DeleteSyncFn deleteSync_ = nullptr;
  std::deque<Sync> pending_;
};

}  // namespace gf
