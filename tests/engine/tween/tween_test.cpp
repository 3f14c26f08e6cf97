/*
 * Exercises tweens built in code: easing, time streams, killing, completing, looping, sequences,
 * value bindings and rotation. A test asks the manager for a tween, configures it through chained
 * setters, then steps the scene a known number of ticks and compares the target with the value
 * worked out for that moment. Sixty ticks make one second. Handles may outlive their tweens, so
 * many checks ask a handle whether its tween is still alive. The callbacks capture locals by
 * reference, so their tweens must finish or die before the test body ends, or not be stepped after
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/slider.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using testing::ExpectNear;
using testing::TweenFixture;

using Tweens = TweenFixture;

TEST_F(Tweens, MovesAlongItsEaseAndLandsExactlyOnTheEndAtItsDuration) {
  // The expected values are the ease at half time multiplied by 10 units: InQuad gives 0.5 * 0.5 =
  // 0.25, so 2.5; OutQuad gives 1 - 0.25, so 7.5; InCubic gives 0.125, so 1.25.
  struct Case {
    Ease ease;
    float halfway;
  };
  for (const Case& c : {Case{Ease::Linear, 5}, Case{Ease::InQuad, 2.5f}, Case{Ease::OutQuad, 7.5f},
                        Case{Ease::InOutQuad, 5}, Case{Ease::InCubic, 1.25f}}) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    SceneObject& object = scene.CreateObject("mover");
    int completions = 0;
    Tween tween = tweens.LocalMove(object, {10, 4}, 1).SetEase(c.ease).OnComplete([&] { ++completions; });
    Ticks(30);
    EXPECT_NEAR(object.LocalPosition().x, c.halfway, 1e-3f);
    // Tick 59 of 60: one frame before the end nothing may have completed.
    Ticks(29);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsPlaying());
    Ticks(1);
    // Compared exactly, not within a tolerance: the last step has to write the end value itself,
    // free of rounding from the ease.
    EXPECT_EQ(object.LocalPosition(), Vec3(10, 4));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsAlive()) << "code-built tweens are killed when they complete";
    Ticks(10);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweens, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
  SceneObject& scaled = scene.CreateObject("scaled");
  SceneObject& real = scene.CreateObject("real");
  tweens.LocalMove(scaled, {10, 0}, 1).SetEase(Ease::Linear);
  tweens.LocalMove(real, {10, 0}, 1).SetEase(Ease::Linear).SetTimeStream(TimeStream::Real);
  scene.SetTimeScale(0);
  Ticks(30);
  EXPECT_EQ(scaled.LocalPosition().x, 0);
  EXPECT_NEAR(real.LocalPosition().x, 5, 1e-3f);
  scene.SetTimeScale(0.5f);
  Ticks(30);
  // Thirty ticks at half speed are 0.25 scaled seconds, and the frozen ticks before added nothing:
  // a quarter of 10 is 2.5.
  EXPECT_NEAR(scaled.LocalPosition().x, 2.5f, 1e-3f);
  // The real-time tween has had 60 full ticks by now, whatever the scale was, and is finished.
  EXPECT_EQ(real.LocalPosition().x, 10);
}

TEST_F(Tweens, KillStopsWhereItStandsOrCompletesFirst) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "kill completing" : "kill");
    SceneObject& object = scene.CreateObject("mover");
    int completions = 0;
    int kills = 0;
    Tween tween =
        tweens.LocalMove(object, {10, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] {
          ++kills;
        });
    Ticks(30);
    tween.Kill(complete);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(object.LocalPosition().x, complete ? 10 : 5, 1e-3f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    // The kill callback runs once in both cases, also when the kill completes the tween first.
    EXPECT_EQ(kills, 1);
    Ticks(60);
    EXPECT_NEAR(object.LocalPosition().x, complete ? 10 : 5, 1e-3f) << "a killed tween never moves again";
    // Neither call may revive the tween or run its callbacks again, even though the second asks
    // for completion.
    tween.Restart();
    tween.Kill(true);
    EXPECT_EQ(completions, complete ? 1 : 0) << "a dead handle does nothing";
  }
}

TEST_F(Tweens, CompleteWithoutCallbacksOnlyShowsTheEnd) {
  SceneObject& object = scene.CreateObject("mover");
  int completions = 0;
  // Without auto-kill the tween survives its completion, so the same handle can restart it below.
  Tween tween = tweens.Scale(object, {2, 2, 1}, 1).SetAutoKill(false).OnComplete([&] { ++completions; });
  Ticks(10);
  tween.Complete(false);
  EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 1));
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Restart();
  EXPECT_EQ(object.LocalScale(), Vec3(1, 1, 1)) << "restarting shows the start again";
  // Called without an argument, completing does run the callbacks, unlike the call above.
  tween.Complete();
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DestroyedTargetKillsItsTweenWithoutCallbacks) {
  SceneObject& object = scene.CreateObject("doomed");
  auto& sprite = object.AddComponent<SpriteRenderer>();
  int callbacks = 0;
  // Losing the target is not an ordinary kill: even the kill callback stays silent, because it
  // could touch the destroyed object.
  Tween move = tweens.LocalMove(object, {10, 0}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  Tween tint = tweens.Tint(sprite, Color{1, 0, 0, 1}, 1).OnComplete([&] { ++callbacks; });
  // The sequence has no target of its own here, but dies with the object that its one step
  // animates.
  Sequence sequence = tweens.NewSequence().Append(tweens.Scale(object, {2, 2}, 0.5f)).OnComplete([&] {
    ++callbacks;  // would reach a destroyed shape
  });
  Ticks(10);
  scene.Destroy(object);
  Ticks(5);  // destroyed at the end of the first; the tweens must notice by themselves
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(tint.IsAlive());
  EXPECT_FALSE(sequence.IsAlive());
  // Completing or kill-completing a dead handle must not run the callbacks that were held back.
  move.Complete();
  sequence.Kill(true);
  Ticks(60);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

// A tween waiting out its delay looks at its target only when it would write to it; until then its handle and
// the manager see for themselves that it is dead.
TEST_F(Tweens, ATargetDestroyedDuringTheDelayKillsTheTweenWithoutCallbacks) {
  SceneObject& object = scene.CreateObject("doomed");
  auto& sprite = object.AddComponent<SpriteRenderer>();
  int callbacks = 0;
  Tween fade =
      tweens.Fade(sprite, 0, 0.5f).SetDelay(0.5f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  // Six of the delay's 30 ticks. A tween that is waiting already counts as playing.
  Ticks(6);
  EXPECT_TRUE(fade.IsPlaying());
  scene.Destroy(object);
  // At tick 12 the delay has 18 ticks to go, so the tween has not written to the sprite and cannot
  // have met the missing target that way.
  Ticks(6);
  EXPECT_FALSE(fade.IsAlive());
  EXPECT_EQ(tweens.Count(), 0u);
  // Delay and fade together last 60 ticks, so this runs past the moment when the completion would
  // have come.
  Ticks(90);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(Tweens, YoyoLoopsGoThereAndBackAndEndlessLoopsNeverEnd) {
  SceneObject& yoyo = scene.CreateObject("yoyo");
  SceneObject& endless = scene.CreateObject("endless");
  int steps = 0;
  int completions = 0;
  // Two loops of 0.5 seconds: out by tick 30, back by tick 60. The step callback runs at the end
  // of each loop, the completion callback once after the last.
  Tween there = tweens.LocalMove(yoyo, {10, 0}, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(2, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { ++completions; });
  Tween forever = tweens.LocalMove(endless, {10, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(kEndless);
  EXPECT_TRUE(std::isinf(forever.FullDuration()));
  Ticks(15);
  EXPECT_NEAR(yoyo.LocalPosition().x, 5, 1e-3f);
  Ticks(15);
  EXPECT_NEAR(yoyo.LocalPosition().x, 10, 1e-3f);
  EXPECT_EQ(steps, 1);
  Ticks(15);
  EXPECT_NEAR(yoyo.LocalPosition().x, 5, 1e-3f) << "the second loop plays back";
  Ticks(15);
  // An even number of yoyo loops finishes on the start value, not on the end value.
  EXPECT_EQ(yoyo.LocalPosition().x, 0);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(there.IsAlive());

  // The 60 ticks already run count towards the total of 615.
  Ticks(600 - 60 + 15);  // 10.25 seconds in all
  EXPECT_TRUE(forever.IsPlaying());
  // 10.25 seconds divided by 0.5 is 20.5 loops: 20 complete, and the next one halfway along at 5
  // units.
  EXPECT_EQ(forever.CompletedLoops(), 20);
  EXPECT_NEAR(endless.LocalPosition().x, 5, 1e-2f) << "each loop restarts from the beginning";
}

TEST_F(Tweens, IsTweeningWhileATweenPlaysOnTheObjectDelayIncluded) {
  SceneObject& object = scene.CreateObject("panel");
  SceneObject& other = scene.CreateObject("other");
  // The delay and the scaling take 30 ticks each, so tick 20 falls inside the delay and tick 60 on
  // the end.
  Tween tween = tweens.Scale(object, {2, 2, 1}, 0.5f).SetDelay(0.5f).SetAutoKill(false);
  EXPECT_TRUE(tweens.IsTweening(object)) << "a tween made this frame plays from the next step";
  EXPECT_FALSE(tweens.IsTweening(other));
  Ticks(20);
  EXPECT_TRUE(tweens.IsTweening(object));
  EXPECT_EQ(object.LocalScale(), Vec3(1, 1, 1)) << "still waiting for its delay";
  Ticks(40);
  EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 1));
  EXPECT_FALSE(tweens.IsTweening(object)) << "complete, though kept alive";
  EXPECT_TRUE(tween.IsAlive());
  tween.PlayBackwards();
  EXPECT_TRUE(tweens.IsTweening(object));
  Ticks(15);
  // Paused halfway back, at 15 of 30 ticks.
  tween.Pause();
  EXPECT_FALSE(tweens.IsTweening(object));
  // Resuming keeps the backward direction: 15 more ticks lead to the start, not to the end.
  tween.Play();
  Ticks(15);
  EXPECT_EQ(object.LocalScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(tweens.IsTweening(object)) << "back at the start it stops";

  Sequence sequence = tweens.NewSequence().AppendInterval(0.2f).Append(tweens.LocalMove(other, {1, 0}, 0.2f));
  // True even during the opening interval, when the move has not begun.
  EXPECT_TRUE(tweens.IsTweening(other)) << "a sequence plays on the objects its steps animate";
  // Interval and move take 24 ticks together, so the sequence is finished and killed by now.
  Ticks(30);
  EXPECT_FALSE(tweens.IsTweening(other));
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(Tweens, CallbacksMayMakeKillAndRestartTweensMidStep) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  SceneObject& c = scene.CreateObject("c");
  Tween bTween = tweens.LocalMove(b, {10, 0}, 2).SetEase(Ease::Linear);
  // Both handles are declared ahead of the callback because it captures them by reference and
  // assigns or restarts them later.
  Tween cTween;
  Tween aTween;
  int rounds = 0;
  aTween = tweens.LocalMove(a, {1, 0}, 0.5f).SetAutoKill(false).OnComplete([&] {
    ++rounds;
    journal.push_back("a@" + std::to_string(scene.Time().frameCount));
    if (rounds == 1) {
      bTween.Kill();
      cTween = tweens.LocalMove(c, {1, 0}, 0.5f).SetEase(Ease::Linear);
      tweens.Restart("Nothing");  // a walk over the tweens inside a step is harmless
    }
    // Restarting from its own completion gives three rounds of 30 ticks; the third is left to
    // stand.
    if (rounds < 3) aTween.Restart();
  });
  Ticks(30);
  EXPECT_FALSE(bTween.IsAlive());
  // b was made before a, so it takes its step in tick 30 before a's callback kills it: 0.5 of 2
  // seconds along 10 units is 2.5.
  EXPECT_NEAR(b.LocalPosition().x, 2.5f, 1e-3f);
  EXPECT_TRUE(cTween.IsPlaying());
  EXPECT_EQ(c.LocalPosition().x, 0) << "a tween made during a step first plays in the next";
  scene.Tick();
  EXPECT_GT(c.LocalPosition().x, 0);
  // This reaches tick 120, a full round after the last completion, so a fourth entry would show up
  // in the journal.
  Ticks(89);
  EXPECT_EQ(journal, (std::vector<std::string>{"a@30", "a@60", "a@90"}));
  EXPECT_FALSE(tweens.IsTweening(a));
}

// Only playing tweens are stepped, yet in the order they were made, as a walk over all of them would: a paused
// tween woken by a callback moves in the same step when it was made after the caller, from the next otherwise.
TEST_F(Tweens, TweensWokenMidStepMoveInItWhenMadeAfterTheCaller) {
  SceneObject& e = scene.CreateObject("early");
  SceneObject& c = scene.CreateObject("caller");
  SceneObject& l = scene.CreateObject("late");
  Tween early = tweens.LocalMove(e, {1, 0}, 1).SetEase(Ease::Linear).SetAutoKill(false);
  // Declared before the caller's callback can capture it, but made after the caller, since the
  // order of making is what this test is about.
  Tween late;
  tweens.LocalMove(c, {1, 0}, 0.25f).OnComplete([&] {
    early.Restart();
    late.Restart();
  });
  late = tweens.LocalMove(l, {1, 0}, 1).SetEase(Ease::Linear).SetAutoKill(false);
  // Both are paused before their first step, so any movement below comes from the callback's
  // restart.
  early.Pause();
  late.Pause();
  // The caller lasts 0.25 seconds, so its callback runs in the fifteenth tick.
  Ticks(15);
  EXPECT_EQ(e.LocalPosition().x, 0) << "made before the caller: already passed in this step";
  EXPECT_NEAR(l.LocalPosition().x, 1 / 60.f, 1e-4f) << "made after it: still ahead in this step";
  scene.Tick();
  EXPECT_NEAR(e.LocalPosition().x, 1 / 60.f, 1e-4f);
  EXPECT_NEAR(l.LocalPosition().x, 2 / 60.f, 1e-4f);
  early.Pause();
  Ticks(30);
  EXPECT_NEAR(e.LocalPosition().x, 1 / 60.f, 1e-4f) << "paused again, it is no longer stepped";
  early.PlayForward();
  Ticks(1);
  EXPECT_NEAR(e.LocalPosition().x, 2 / 60.f, 1e-4f);
  // The late tween was never paused again: one step in the caller's tick, one in the next, then 30
  // and 1, which makes 33.
  EXPECT_NEAR(l.LocalPosition().x, 33 / 60.f, 1e-3f);
}

TEST_F(Tweens, ValueTweensReachAnyFloatThroughABinding) {
  SceneObject& object = scene.CreateObject("bar");
  Slider& bar = object.AddComponent<Slider>();
  // The range has to hold the target value of 8 for the bar to get there.
  bar.SetMaxValue(10);
  int changes = 0;
  Connection changed = bar.onValueChanged.Subscribe([&](float) { ++changes; });
  float freeValue = -1;
  // The start is not given: it is read from the slider through the binding, and halfway from 0 to
  // 8 is 4.
  tweens.Value(BindProperty<float>(bar, &Slider::Value, &Slider::SetValue), 8, 0.5f).SetEase(Ease::Linear);
  // This form has no object behind it, so both ends are passed in and each value goes to the
  // callback.
  tweens.Value(2, 4, 0.5f, [&](float v) { freeValue = v; }).SetEase(Ease::Linear);
  Ticks(15);
  EXPECT_NEAR(bar.Value(), 4, 1e-3f);
  EXPECT_NEAR(freeValue, 3, 1e-3f);
  Ticks(15);
  EXPECT_EQ(bar.Value(), 8);
  EXPECT_EQ(freeValue, 4);
  // One change for each of the 30 ticks, because a linear tween writes a different value every
  // time.
  EXPECT_EQ(changes, 30) << "written through the slider's own setter";
  EXPECT_FALSE(tweens.IsTweening(object));
}

TEST_F(Tweens, RotationTakesTheShortWayUnlessAskedForExactTurns) {
  SceneObject& shortWay = scene.CreateObject("short");
  SceneObject& exact = scene.CreateObject("exact");
  shortWay.SetLocalRotation(170);
  exact.SetLocalRotation(170);
  // From 170 the short way adds 20 degrees across the half turn, so halfway is 170 + 10 = 180. The
  // exact mode subtracts 340, so halfway is 170 - 170 = 0.
  tweens.LocalRotate(shortWay, -170, 1).SetEase(Ease::Linear);
  tweens.LocalRotate(exact, -170, 1, RotateMode::Exact).SetEase(Ease::Linear);
  Ticks(30);
  EXPECT_NEAR(shortWay.LocalRotation(), 180, 1e-2f) << "through 180, 20 degrees in all";
  EXPECT_NEAR(exact.LocalRotation(), 0, 1e-2f) << "back through 0, 340 degrees in all";
}

}  // namespace
}  // namespace gf
