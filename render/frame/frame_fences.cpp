/*
 * Limits how many presented frames the GL driver may still be working on. MarkPresented queues a
 * fence per frame and WaitUntilAtMost takes them from the front, oldest first. When fences are
 * unavailable the queue stays empty, so waiting and destruction do nothing.
 */
#include "render/frame/frame_fences.h"

#include <SDL_opengl.h>

#include <string_view>

#include "engine/core/log.h"

namespace gf {
namespace {

constexpr uint64_t kWaitNanoseconds = 1'000'000'000;  // a frame that takes longer than this is given up on

bool DriverHasFences() { return SDL_GL_ExtensionSupported("GL_ARB_sync") == SDL_TRUE; }

}  // namespace

FrameFences::FrameFences(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") return;
  // Extension and function lookups need a current context, so this is tested first.
  if (!SDL_GL_GetCurrentContext() || !DriverHasFences()) return;
  fenceSync_ = reinterpret_cast<FenceSyncFn>(SDL_GL_GetProcAddress("glFenceSync"));
  clientWaitSync_ = reinterpret_cast<ClientWaitSyncFn>(SDL_GL_GetProcAddress("glClientWaitSync"));
  deleteSync_ = reinterpret_cast<DeleteSyncFn>(SDL_GL_GetProcAddress("glDeleteSync"));
  // fenceSync_ doubles as the availability flag, so an incomplete set counts as none.
  if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) fenceSync_ = nullptr;
}

FrameFences::~FrameFences() {
  for (Sync sync : pending_) deleteSync_(sync);
}

void FrameFences::MarkPresented() {
  if (!Available()) return;
  if (Sync sync = fenceSync_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) pending_.push_back(sync);
}

void FrameFences::WaitUntilAtMost(size_t unfinished) {
  while (pending_.size() > unfinished) {
    const unsigned result = clientWaitSync_(pending_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    if (result == GL_TIMEOUT_EXPIRED) log::Error("The GL driver took over a second to draw a frame");
    // The fence goes whatever the wait returned, so the loop ends: with three pending and
    // unfinished = 1, two are removed.
    deleteSync_(pending_.front());
    pending_.pop_front();
  }
}

}  // namespace gf
