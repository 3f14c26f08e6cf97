#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace gf {
namespace {

class Owner : public Component {};

// Ticks of FrameTime::kTickSeconds until the scene's time reaches `seconds`.
void RunFor(Scene& scene, double seconds) {
  const double end = scene.Time().time + seconds - 1e-9;
  while (scene.Time().time < end) scene.Tick();
}

TEST(DueCalls, RunInTheFrameTheirTimeIsReachedEarliestFirstAndSameTimesInTheOrderAdded) {
  Scene scene;
  Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
  std::vector<std::string> calls;
  // Off the grid of ticks (sixtieths of a second), so that each check falls clearly before or after.
  scene.CallAt(owner, 0.6, [&] { calls.push_back("b"); });
  scene.CallAt(owner, 0.3, [&] { calls.push_back("a"); });
  scene.CallAt(owner, 0.6, [&] { calls.push_back("c"); });
  RunFor(scene, 0.28);
  EXPECT_TRUE(calls.empty());
  RunFor(scene, 0.03);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  RunFor(scene, 0.25);
  EXPECT_EQ(calls.size(), 1u) << "not before its time";
  RunFor(scene, 0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  RunFor(scene, 1);
  EXPECT_EQ(calls.size(), 3u) << "each runs once";
}

// Calls come mostly in the order they fall due, but not always: any mix runs by time, then in the order added.
TEST(DueCalls, AnyMixOfTimesRunsByTimeThenInTheOrderAdded) {
  Scene scene;
  Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
  std::string calls;
  const auto add = [&](double at, char name) { scene.CallAt(owner, at, [&calls, name] { calls += name; }); };
  add(0.3, 'a');
  add(0.6, 'b');
  add(0.3, 'c');  // due with a, added after it
  add(0.6, 'd');
  add(0.15, 'e');
  add(0.9, 'f');
  add(0.45, 'g');
  add(0.45, 'h');
  RunFor(scene, 0.5);
  EXPECT_EQ(calls, "eacgh");
  add(0.7, 'i');  // due after b and d, which wait since before it
  add(0.6, 'j');
  RunFor(scene, 0.5);
  EXPECT_EQ(calls, "eacghbdjif");
}

TEST(DueCalls, AnOwnerDestroyedFirstDropsItsCallsAndCallsAddedWhileRunningWaitForTheNextFrame) {
  Scene scene;
  Owner& kept = scene.CreateObject("kept").AddComponent<Owner>();
  SceneObject& doomed = scene.CreateObject("doomed");
  Owner& gone = doomed.AddComponent<Owner>();
  int goneCalls = 0;
  std::vector<uint64_t> frames;
  scene.CallAt(gone, 0.1, [&] { ++goneCalls; });
  scene.CallAt(kept, 0.1, [&] {
    frames.push_back(scene.Time().frameCount);
    // Already due: still not in this frame, so a call that re-adds itself cannot spin a frame for ever.
    scene.CallAt(kept, 0, [&] { frames.push_back(scene.Time().frameCount); });
  });
  scene.Destroy(doomed);
  RunFor(scene, 0.2);
  EXPECT_EQ(goneCalls, 0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

// Game time is scaled time: a paused scene holds its calls.
TEST(DueCalls, CountScaledTime) {
  Scene scene;
  Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
  int calls = 0;
  scene.CallAt(owner, 0.1, [&] { ++calls; });
  scene.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) scene.Tick();
  EXPECT_EQ(calls, 0);
  scene.SetTimeScale(1);
  RunFor(scene, 0.11);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gf
