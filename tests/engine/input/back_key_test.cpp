/*
 * Tests the two ways to learn of a back press: an event raised immediately, and a flag that a
 * component can poll for one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/input/back_key.h"

namespace gf {
namespace {

// Polls the key in its frame tick, as a back-button handler does.
class BackPoller : public Component {
 public:
  // Both pointers are read in Update, so their targets must stay valid while the scene ticks.
  BackPoller(const BackKey& key, std::vector<int64_t>& frames) : key_(&key), frames_(&frames) {}

 protected:
  void Update() override {
    if (key_->WentDownThisFrame()) frames_->push_back(Time().frameCount);
  }

 private:
  const BackKey* key_;
  std::vector<int64_t>* frames_;
};

TEST(BackKey, APressIsHeardAtOnceAndSeenDuringTheNextFrameOnly) {
  Scene scene;
  BackKey key(scene.Time());
  std::vector<int64_t> polled;
  scene.CreateObject("handler").AddComponent<BackPoller>(key, polled);
  int heard = 0;
  // The connection must be held, since dropping it would unsubscribe the listener.
  Connection listening = key.onBackKey.Subscribe([&] { ++heard; });

  scene.Tick();
  // Pressed between frames 1 and 2, so the poller sees it in frame 2 and no longer in frame 3.
  key.Press();
  EXPECT_EQ(heard, 1);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(polled, std::vector<int64_t>{2}) << "seen in the frame after the press, and only then";
  EXPECT_FALSE(key.WentDownThisFrame());
}

}  // namespace
}  // namespace gf
