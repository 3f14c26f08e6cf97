#pragma once

#include <memory>

#include "engine/core/frame_system.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"

namespace gf::test {

// Commits a test scene's save store at the end of every frame and after every application notice, as the game
// session does, following the store when the test replaces it (a "restart" on the same folder). Declare it
// after the scene and the store: it leaves the scene before either goes.
class FrameCommits final : public FrameSystem {
 public:
  FrameCommits(Scene& scene, const std::unique_ptr<SaveStore>& store) : scene_(scene), store_(store) {
    scene_.AddSystem(*this, FramePhase::EndOfFrame);
  }
  ~FrameCommits() override { scene_.RemoveSystem(*this); }
  FrameCommits(const FrameCommits&) = delete;
  FrameCommits& operator=(const FrameCommits&) = delete;

  void Step(const FrameTime& /*time*/) override {
    if (store_) store_->Commit();
  }
  void AfterApplicationNotice() override {
    if (store_) store_->Commit(true);
  }

 private:
  Scene& scene_;
  const std::unique_ptr<SaveStore>& store_;
};

}  // namespace gf::test
