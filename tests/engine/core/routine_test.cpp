/*
 * Tests coroutine routines that belong to a component and are resumed by scene ticks. StartRoutine
 * runs the body at once up to its first wait; later ticks resume it when a time, a predicate, a
 * frame or an awaited child routine is ready. Stopping, disabling, deactivating or destroying the
 * owner ends its routines. The tests count ticks or steps exactly, so a resume that comes one
 * frame early or late fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gf {
namespace {

class Owner : public Component {};

// The members depend on their order: the object is created from the scene, and the owner from the
// object.
struct RoutineFixture : ::testing::Test {
  Scene scene;
  SceneObject& object = scene.CreateObject("owner");
  Owner& owner = object.AddComponent<Owner>();
  std::vector<std::string> journal;

  // Ticks until the predicate holds; returns the number of frames taken, or -1 after a limit.
  int TicksUntil(const std::function<bool()>& done, int limit = 10000) {
    // Ticks before it checks, so the smallest result is 1 even if the predicate already holds. The
    // limit turns a wait that does not end into a failed comparison instead of a hang.
    for (int frames = 1; frames <= limit; ++frames) {
      scene.Tick();
      if (done()) return frames;
    }
    return -1;
  }
};

Routine WaitThenNote(std::vector<std::string>& journal, float scaled, float real) {
  journal.push_back("begin");
  co_await WaitSeconds(scaled);
  journal.push_back("scaled");
  co_await WaitRealtime(real);
  journal.push_back("real");
}

TEST_F(RoutineFixture, RunsAtOnceUntilTheFirstWaitThenWaitsScaledAndRealTime) {
  owner.StartRoutine(WaitThenNote(journal, 1.0f, 0.5f));
  EXPECT_EQ(journal, std::vector<std::string>{"begin"});
  EXPECT_EQ(TicksUntil([&] { return journal.size() == 2; }), 60) << "one second is exactly 60 ticks";
  // The real-time wait begins in the frame that ended the scaled one; a tick adds a sixtieth of a
  // second to real time too, so 0.5 s takes 30.
  EXPECT_EQ(TicksUntil([&] { return journal.size() == 3; }), 30);
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
  scene.SetTimeScale(0);
  bool scaledDone = false;
  bool realDone = false;
  // State goes in as a parameter, not a capture: the lambda object dies at the end of this
  // statement, while the suspended coroutine keeps its parameters in its own frame.
  owner.StartRoutine([](bool& done) -> Routine {
    co_await WaitSeconds(0.1f);
    done = true;
  }(scaledDone));
  owner.StartRoutine([](bool& done) -> Routine {
    co_await WaitRealtime(0.1f);
    done = true;
  }(realDone));
  // 120 ticks are two real seconds, far more than the six ticks that 0.1 s needs, yet the scaled
  // wait has all its time left.
  for (int i = 0; i < 120; ++i) scene.Tick();
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  scene.SetTimeScale(1);
  EXPECT_EQ(TicksUntil([&] { return scaledDone; }), 6);
}

Routine Child(std::vector<std::string>& journal, int depth) {
  journal.push_back("child" + std::to_string(depth));
  // The child runs immediately inside the await, so all three names are noted before the first
  // tick.
  if (depth > 0) co_await Child(journal, depth - 1);
  co_await NextFrame();
}

Routine Parent(std::vector<std::string>& journal) {
  co_await Child(journal, 2);
  journal.push_back("parent after children");
  co_await EndOfFrame();
  journal.push_back("end of frame");
}

TEST_F(RoutineFixture, SubRoutinesResumeTheirCallerWhenTheyEnd) {
  RoutineHandle handle = owner.StartRoutine(Parent(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"child2", "child1", "child0"}));
  scene.Tick();
  EXPECT_EQ(journal.back(), "child0") << "each child waits one frame";
  scene.Tick();
  // The innermost child ends in tick 1, the next in tick 2 and the outermost in tick 3. The parent
  // then resumes and reaches its end-of-frame wait early enough to finish in that same tick.
  scene.Tick();
  EXPECT_EQ(journal.back(), "end of frame") << "the parent goes on in the frame its last child ends";
  EXPECT_FALSE(owner.IsRunning(handle));
}

Routine DeepChain(int depth, int& leaves) {
  if (depth == 0) {
    ++leaves;
    co_return;
  }
  co_await DeepChain(depth - 1, leaves);
}

TEST_F(RoutineFixture, LongChainsOfImmediatelyFinishingSubRoutinesDoNotGrowTheStack) {
  int leaves = 0;
  owner.StartRoutine([](int& count) -> Routine {
    // No routine in the chain waits, so all 100000 rounds finish inside StartRoutine. If every
    // completed await left a stack frame behind, this loop would overflow the stack.
    for (int i = 0; i < 100000; ++i) co_await DeepChain(3, count);
  }(leaves));
  EXPECT_EQ(leaves, 100000);
}

TEST_F(RoutineFixture, WaitUntilAndWaitWhileCheckFromTheNextFrame) {
  bool flag = true;
  int resumedAt = -1;
  owner.StartRoutine([](bool& f, int& at, Scene& s) -> Routine {
    co_await WaitUntil([&f] { return f; });
    at = static_cast<int>(s.Time().frameCount);
    co_await WaitWhile([&f] { return f; });
    // The minus sign tells this second resume from the first: 1 after the first tick, -4 after the
    // fourth.
    at = -static_cast<int>(s.Time().frameCount);
  }(flag, resumedAt, scene));
  EXPECT_EQ(resumedAt, -1) << "even a true predicate waits for the next frame";
  scene.Tick();
  EXPECT_EQ(resumedAt, 1);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(resumedAt, 1) << "still waiting while the flag holds";
  flag = false;
  scene.Tick();
  EXPECT_EQ(resumedAt, -4);
}

TEST_F(RoutineFixture, StoppingDeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  int ticks = 0;
  // Counts once when started and once for each frame it is resumed in, so a start followed by one
  // tick adds 2.
  auto counter = [](int& n) -> Routine {
    while (true) {
      ++n;
      co_await NextFrame();
    }
  };
  RoutineHandle handle = owner.StartRoutine(counter(ticks));
  scene.Tick();
  owner.StopRoutine(handle);
  scene.Tick();
  EXPECT_EQ(ticks, 2);

  owner.StartRoutine(counter(ticks));
  object.SetActive(false);
  object.SetActive(true);
  scene.Tick();
  EXPECT_EQ(ticks, 3) << "deactivation stopped it; reactivation does not restart it";

  owner.StartRoutine(counter(ticks));
  scene.Destroy(object);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(ticks, 5) << "ran in the destroying frame, then ended with its owner";
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineMayStopItselfAndDelayedCallsUseScaledTime) {
  int steps = 0;
  owner.StartRoutine([](Owner& self, int& n) -> Routine {
    ++n;
    // The routine is still running at this point, so it carries on to its next wait and is not
    // resumed from there.
    self.StopAllRoutines();
    co_await NextFrame();
    ++n;
  }(owner, steps));
  scene.Tick();
  EXPECT_EQ(steps, 1);

  bool called = false;
  owner.Invoke([&] { called = true; }, 0.25f);
  EXPECT_EQ(TicksUntil([&] { return called; }), 15);
}

// Whichever way its other routines ended (returning, stopped by handle, stopping themselves from inside),
// disabling a component still stops the one it has left, and leaves the routines of other components running,
// however many routines have come and gone in between.
TEST_F(RoutineFixture, DisablingStopsWhatIsLeftAfterRoutinesEndedEveryWay) {
  Owner& other = object.AddComponent<Owner>();
  int left = 0;
  int others = 0;
  auto counter = [](int& n) -> Routine {
    while (true) {
      ++n;
      co_await NextFrame();
    }
  };
  auto returns = []() -> Routine { co_await NextFrame(); };
  auto stopsItself = [](Owner& self, RoutineHandle& mine) -> Routine {
    // The handle is assigned after StartRoutine returns, so the routine has to wait once before
    // reading it through the reference.
    co_await NextFrame();
    self.StopRoutine(mine);
    co_await NextFrame();
  };
  other.StartRoutine(counter(others));
  for (int round = 0; round < 50; ++round) {
    owner.StartRoutine(returns());
    RoutineHandle stopped = owner.StartRoutine(counter(left));
    RoutineHandle self;
    self = owner.StartRoutine(stopsItself(owner, self));
    scene.Tick();
    owner.StopRoutine(stopped);
    scene.Tick();
  }
  EXPECT_EQ(scene.Routines().RunningCount(), 1u) << "only the other component's counter";
  left = 0;
  owner.StartRoutine(counter(left));
  scene.Tick();
  owner.SetEnabled(false);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(left, 2) << "started, one frame, then stopped by the disabling";
  // 1 at the start, 50 rounds of two ticks, then three more ticks: 1 + 100 + 3 = 104.
  EXPECT_EQ(others, 104);
  EXPECT_EQ(scene.Routines().RunningCount(), 1u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  log::Capture capture;
  object.SetActive(false);
  RoutineHandle handle = owner.StartRoutine([]() -> Routine { co_return; }());
  // A refused start returns an empty handle, which tests as false, and the body does not stay
  // behind as a running routine.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(capture.Contains("Routine not started"));
}

}  // namespace
}  // namespace gf
