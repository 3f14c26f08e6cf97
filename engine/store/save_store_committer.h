#pragma once

#include "engine/core/frame_system.h"
#include "engine/store/save_store.h"

namespace gf {

// Commits the save store once per frame, after everything the frame did (register it at FramePhase::EndOfFrame),
// and at once after the application is paused, loses focus or quits, before the process may be stopped. The store
// must outlive the committer; the committer must be removed from the scene, or outlive it.
class SaveStoreCommitter final : public FrameSystem {
 public:
  explicit SaveStoreCommitter(SaveStore& store) : store_(store) {}

  void Step(const FrameTime& /*time*/) override { store_.Commit(); }
  void AfterApplicationNotice() override { store_.Commit(true); }

 private:
  SaveStore& store_;
};

}  // namespace gf
