/*
 * Plays tween sequences frame by frame and checks where objects stand and which callbacks have
 * run. Note makes a callback that writes its name and the frame number to the journal, and Ticks
 * moves the scene on by a number of frames. A second is 60 frames, so a step of 0.5 seconds ends
 * 30 frames after it starts. Append places a step after what is already there, Join beside the
 * step before it, and InsertCallback at a time counted from the sequence's start.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_wait.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using testing::ExpectNear;
using testing::TweenFixture;

using Sequences = TweenFixture;

TEST_F(Sequences, StepsAndCallbacksRunInOrderAtTheirTimes) {
  SceneObject& object = scene.CreateObject("panel");
  // The two joined steps share 0.5 seconds and the interval adds 0.25, which makes 0.75 seconds or
  // 45 frames. The callback at time 0 runs on the first frame, and "quarter" runs at frame 15
  // although it is added last.
  Sequence sequence = tweens.NewSequence()
                          .AppendCallback(Note("start"))
                          .Append(tweens.LocalMove(object, {1, 0}, 0.5f))
                          .Join(tweens.Scale(object, {2, 2, 1}, 0.5f))
                          .AppendCallback(Note("moved"))
                          .AppendInterval(0.25f)
                          .AppendCallback(Note("waited"))
                          .InsertCallback(0.25f, Note("quarter"))
                          .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
  Ticks(15);
  EXPECT_GT(object.LocalScale().x, 1) << "joined steps play together";
  EXPECT_GT(object.LocalPosition().x, 0);
  Ticks(45);
  EXPECT_EQ(journal, (std::vector<std::string>{"start@1", "quarter@15", "moved@30", "waited@45", "complete@45"}));
  EXPECT_EQ(object.LocalPosition(), Vec3(1, 0));
  EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 1));
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(Sequences, YoyoPlaysTheStepsBackInReverseOrderAndFiresCallbacksEachWay) {
  SceneObject& object = scene.CreateObject("slider");
  tweens.NewSequence()
      .Append(tweens.LocalMove(object, {10, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(tweens.LocalMove(object, {20, 0}, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.5f, Note("middle"))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("complete"));
  // Each linear step covers 10 units in 30 frames, so 15 frames move the object by 5. The way back
  // runs from frame 60 to 120 and passes the 0.5 second mark at frame 90, where "middle" fires
  // again.
  const float expected[] = {5, 10, 15, 20, 15, 10, 5, 0};
  for (float x : expected) {
    Ticks(15);
    EXPECT_NEAR(object.LocalPosition().x, x, 1e-3f) << "frame " << scene.Time().frameCount;
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"middle@30", "middle@90", "complete@120"}));
}

TEST_F(Sequences, JumpsRenderEveryStepSoTheValueEndsOnTheRightOne) {
  SceneObject& object = scene.CreateObject("slider");
  int completions = 0;
  // Auto-kill is off so that the handle can still be rewound and moved after the sequence has
  // completed.
  Sequence sequence = tweens.NewSequence()
                          .Append(tweens.LocalMove(object, {10, 0}, 0.5f).SetEase(Ease::Linear))
                          .Append(tweens.LocalMove(object, {20, 0}, 0.5f).SetEase(Ease::Linear))
                          .SetAutoKill(false)
                          .OnComplete([&] { ++completions; });
  Ticks(45);
  EXPECT_NEAR(object.LocalPosition().x, 15, 1e-3f);
  sequence.Rewind();
  EXPECT_EQ(object.LocalPosition().x, 0) << "back on the first step's start, not the second's";
  // With false the jump to the end leaves out the completion callback; the plain Complete further
  // down runs it.
  sequence.Complete(false);
  EXPECT_EQ(object.LocalPosition().x, 20);
  EXPECT_EQ(completions, 0);
  sequence.Goto(0.25f);
  EXPECT_NEAR(object.LocalPosition().x, 5, 1e-3f);
  sequence.Complete();
  EXPECT_EQ(object.LocalPosition().x, 20);
  EXPECT_EQ(completions, 1);
}

TEST_F(Sequences, NestedSequencesAndDelaysPlaceStepsInTimeEitherWay) {
  SceneObject& object = scene.CreateObject("object");
  Sequence inner = tweens.NewSequence().AppendCallback(Note("in0")).AppendInterval(0.25f).AppendCallback(Note("in1"));
  Sequence outer = tweens.NewSequence()
                       .Append(tweens.LocalMove(object, {1, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear))
                       .Append(inner)
                       .AppendCallback(Note("end"))
                       .InsertCallback(0.5f, Note("mid"))
                       .SetAutoKill(false);
  // The delay of 0.25, the move of 0.5 and the inner sequence of 0.25 add up to 1. The inner one
  // therefore starts at 0.75, frame 45.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f) << "a nested tween's delay moves its start";
  // Frame 14 is at 0.233 seconds, just before the delay ends.
  Ticks(14);
  EXPECT_EQ(object.LocalPosition().x, 0);
  Ticks(46);
  EXPECT_EQ(journal, (std::vector<std::string>{"mid@30", "in0@45", "in1@60", "end@60"}));
  journal.clear();
  // The play head already stands at 1.0 with "in1" and "end", so these do not fire again. It
  // reaches 0.75 after 15 frames, at frame 75, and 0.5 at frame 90.
  outer.PlayBackwards();  // callbacks fire as the play head arrives at them
  Ticks(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"in0@75", "mid@90"}));
  EXPECT_EQ(object.LocalPosition().x, 0);
  journal.clear();
  outer.Restart();
  Ticks(2);
  // Completing runs the callbacks not yet reached, in time order and all within the current frame,
  // 122.
  outer.Complete();
  EXPECT_EQ(journal, (std::vector<std::string>{"mid@122", "in0@122", "in1@122", "end@122"}));
  EXPECT_EQ(object.LocalPosition().x, 1);
}

TEST_F(Sequences, MergeBounceShakesAroundWhereTheFirstMoveEnded) {
  Random random(7);
  tweens.UseRandom(random);
  SceneObject& sprite = scene.CreateObject("sprite");
  const Vec3 cell(3, 0);
  bool merged = false;
  tweens.NewSequence()
      .Append(tweens.Move(sprite, cell + Vec3(1, 0), 0.125f).SetEase(Ease::OutQuad))
      .Append(tweens.ShakePosition(sprite, 0.25f, 0.1f, 100, 90, true))
      .Append(tweens.Move(sprite, cell, 0.125f).SetEase(Ease::InQuad))
      .OnComplete([&] { merged = true; });
  // 0.125 seconds are 7.5 frames, so the first move ends between frames 7 and 8 and the shake
  // covers frames 8 to 22.
  Ticks(7);
  bool shook = false;
  for (int frame = 8; frame <= 22; ++frame) {
    scene.Tick();
    const float offset = Distance(sprite.Position().XY(), Vec2{4, 0});
    EXPECT_LE(offset, 0.1001f) << "frame " << frame;
    shook = shook || offset > 0.01f;
  }
  EXPECT_TRUE(shook);
  // Stops at frame 29, one short of the 30 frames that 0.125 + 0.25 + 0.125 seconds take.
  Ticks(7);
  EXPECT_FALSE(merged);
  scene.Tick();
  EXPECT_TRUE(merged) << "the whole bounce lasts 0.5 seconds";
  EXPECT_EQ(sprite.Position(), cell);
}

TEST_F(Sequences, EndlessRestartingSwingSweepsUntilKilled) {
  SceneObject& turret = scene.CreateObject("turret");
  // Declared outside the callback that fills it, so the test can still query and kill the swing
  // afterwards.
  Sequence swing;
  tweens.Rotate(turret, 30, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] {
    swing = tweens.NewSequence()
                .Append(tweens.Rotate(turret, -30, 0.5f).SetEase(Ease::InOutQuad))
                .Append(tweens.Rotate(turret, 30, 0.5f).SetEase(Ease::InOutQuad))
                .SetLoops(kEndless);
  });
  Ticks(30);
  EXPECT_EQ(turret.Rotation(), 30);
  EXPECT_TRUE(swing.IsPlaying());
  Ticks(30);
  EXPECT_NEAR(turret.Rotation(), -30, 1e-2f);
  Ticks(15);
  EXPECT_NEAR(turret.Rotation(), 0, 1e-2f) << "InOutQuad is halfway at half time";
  Ticks(15);
  EXPECT_NEAR(turret.Rotation(), 30, 1e-2f);
  Ticks(600);
  // One loop is 60 frames. The first ended at frame 90 and the 600 frames since then add ten more.
  EXPECT_EQ(swing.CompletedLoops(), 11);
  EXPECT_NEAR(turret.Rotation(), 30, 1e-2f);
  // Goes 20 frames into a step of 30, so the kill catches the turret in mid-swing.
  Ticks(20);
  const float stoppedAt = turret.Rotation();
  swing.Kill();
  Ticks(30);
  EXPECT_EQ(turret.Rotation(), stoppedAt);
  EXPECT_FALSE(tweens.IsTweening(turret));
}

TEST_F(Sequences, ACallbackThatKillsItsSequenceStopsEverythingAfterIt) {
  // Declared before it is assigned because the callback captures it by reference; the handle is
  // filled in by the time a tick runs the callback.
  Sequence sequence;
  sequence = tweens.NewSequence()
                 .InsertCallback(0.1f,
                                 [&] {
                                   journal.push_back("first");
                                   sequence.Kill();
                                 })
                 .InsertCallback(0.1f, Note("second"))
                 .InsertCallback(0.2f, Note("third"))
                 .OnComplete(Note("complete"));
  Ticks(30);
  // "second" is due at the same time as "first", yet the kill holds it back within that very
  // frame.
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(Sequences, ANestedTweenRestartingItsSequenceFromACallbackLeavesNoStaleStep) {
  SceneObject& object = scene.CreateObject("object");
  Sequence sequence;
  bool restarted = false;
  sequence = tweens.NewSequence().Append(
      tweens.LocalMove(object, {10, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2).OnStepComplete([&] {
        Note("loop")();
        // Only the first loop end restarts; without the flag each one would, and the sequence
        // would never finish.
        if (!restarted) sequence.Restart();
        restarted = true;
      }));
  Ticks(15);
  EXPECT_EQ(object.LocalPosition().x, 0) << "restarted";
  Ticks(30);
  // Started again at frame 15, the two loops of 15 frames end at frames 30 and 45.
  EXPECT_EQ(journal, (std::vector<std::string>{"loop@15", "loop@30", "loop@45"}));
  EXPECT_EQ(object.LocalPosition().x, 10);
}

TEST_F(Sequences, NestedTweensAreTheSequencesAndLateStepsAreRefused) {
  SceneObject& object = scene.CreateObject("object");
  log::Capture capture;
  Tween step = tweens.LocalMove(object, {1, 0}, 0.5f);
  Sequence sequence = tweens.NewSequence().Append(step);
  step.SetLoops(3);
  EXPECT_TRUE(capture.Contains("is inside a sequence: the loop count belongs to the sequence"));
  EXPECT_FALSE(step.IsPlaying());
  // The object still counts as tweened, through the sequence, while the step's own handle reports
  // that it is not playing.
  EXPECT_TRUE(tweens.IsTweening(object));
  // A single tick counts as having played, which closes the sequence to new steps; its duration
  // stays at 0.5.
  scene.Tick();
  sequence.Append(tweens.LocalMove(object, {2, 0}, 0.5f));
  EXPECT_TRUE(capture.Contains("steps must be added before the sequence first plays"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  tweens.NewSequence().Append(step);
  EXPECT_TRUE(capture.Contains("cannot be added"));
}

// Shows one pop-up at a time. The routines share current by reference, so the fixture and the
// sequence must outlive them, while name is taken by value so that the coroutine keeps its own
// copy after the caller's temporary is gone.
Routine PopUp(TweenFixture& f, Sequence& current, std::string name, float visibleSeconds) {
  if (current.IsAlive()) {
    current.Kill();
    // Waiting here lets the old routine finish first: on frame 31 "long done" is written before
    // "short in".
    co_await WaitForKill(current);
  }
  current = f.tweens.NewSequence()
                .AppendCallback(f.Note(name + " in"))
                .AppendInterval(visibleSeconds)
                .AppendCallback(f.Note(name + " out"));
  co_await WaitForTween(current);
  f.Note(name + " done")();
}

struct Owner : Component {};

TEST_F(Sequences, RoutinesWaitForTweensAndANewPopUpCutsTheOldOneShort) {
  Owner& owner = scene.CreateObject("counter").AddComponent<Owner>();
  Sequence current;
  owner.StartRoutine(PopUp(*this, current, "long", 2));
  Ticks(30);
  owner.StartRoutine(PopUp(*this, current, "short", 1));
  Ticks(90);
  // "long" is cut off within its 2 seconds, so its "out" never comes. The first frame of "short"
  // is 31, its 60 frames end at 90, and the routine waiting for it goes on one frame later.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"long in@1", "long done@31", "short in@31", "short out@90", "short done@91"}));
}

}  // namespace
}  // namespace gf
