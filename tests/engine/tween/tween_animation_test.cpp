/*
 * Covers TweenAnimation, the component that turns a declared definition into a tween, and its
 * control from two sides: through its own methods and through TweenManager, by id alone or by
 * object and id. The manager's calls return how many tweens they reached, which the tests use to
 * tell one object from all. Most tests share two objects with the same "Panel_In" animation, where
 * only the first one's callbacks are counted. Time moves by scene ticks, thirty of them to a
 * half-second animation.
 */
#include "engine/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using testing::TweenFixture;

TweenValue Vector(Vec3 vector) {
  TweenValue value;
  value.vector = vector;
  return value;
}

// A panel that pops in from nothing with a slight overshoot, as the designer declares it.
TweenAnimationDef PanelIn() {
  TweenAnimationDef def;
  def.id = "Panel_In";
  def.type = TweenAnimationType::Scale;
  def.duration = 0.5f;
  // This curve runs past the target before settling on it, so the scale exceeds 1 for a while.
  def.ease = Ease::OutBack;
  def.from = Vector({0, 0, 1});
  def.to = Vector({1, 1, 1});
  def.autoPlay = false;
  return def;
}

// Members are initialised in the order they are declared: the objects first, then their
// animations, then the subscriptions to the first animation. Keep that order when adding more.
struct TweenAnimations : TweenFixture {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  TweenAnimation& aIn = a.AddComponent<TweenAnimation>(tweens, PanelIn());
  TweenAnimation& bIn = b.AddComponent<TweenAnimation>(tweens, PanelIn());
  int completions = 0;
  int rewinds = 0;
  Connection completed = aIn.onComplete.Subscribe([this] { ++completions; });
  Connection rewound = aIn.onRewind.Subscribe([this] { ++rewinds; });
};

TEST_F(TweenAnimations, WaitUntilRestartedThenPopInWithOvershootEverywhereOrOnOneObject) {
  Ticks(10);
  EXPECT_EQ(a.LocalScale(), Vec3(1, 1, 1)) << "not auto-played: untouched";
  EXPECT_EQ(tweens.Restart("Panel_In"), 2);
  EXPECT_EQ(a.LocalScale(), Vec3(0, 0, 1)) << "a restart shows the start at once";
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    scene.Tick();
    // The overshoot lies between two ticks of the run and is gone at the end, so the peak has to
    // be gathered on the way.
    peak = std::max(peak, a.LocalScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_EQ(a.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(b.LocalScale(), Vec3(1, 1, 1));
  // Both panels finished, but only a's callback is subscribed.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(aIn.GetTween().IsAlive()) << "kept for the next restart";

  EXPECT_EQ(tweens.Restart(b, "Panel_In"), 1);
  EXPECT_EQ(tweens.Restart(b, "Shop_In"), 0);
  Ticks(10);
  EXPECT_EQ(a.LocalScale(), Vec3(1, 1, 1));
  // Ten ticks in, the curve is still on its way up to 1; a later check could fall in the
  // overshoot.
  EXPECT_LT(b.LocalScale().x, 1);
  EXPECT_TRUE(tweens.IsTweening(b));
  EXPECT_FALSE(tweens.IsTweening(a));
}

TEST_F(TweenAnimations, RewindPutsItBackAtTheStartAndLeavesItThere) {
  aIn.Restart();
  Ticks(10);
  // Counts b's tween as well, although it has never been played.
  EXPECT_EQ(tweens.Rewind("Panel_In"), 2);
  EXPECT_EQ(a.LocalScale(), Vec3(0, 0, 1));
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(aIn.IsPlaying());
  Ticks(60);
  EXPECT_EQ(a.LocalScale(), Vec3(0, 0, 1));
  aIn.Rewind();
  EXPECT_EQ(rewinds, 1) << "already at the start";
}

TEST_F(TweenAnimations, CompleteJumpsToTheEndWithOrWithoutCallbacks) {
  for (const bool withCallbacks : {true, false}) {
    SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
    // The counter is shared by both passes and must start from zero in each.
    completions = 0;
    tweens.Restart("Panel_In");
    Ticks(5);
    EXPECT_EQ(tweens.Complete(a, "Panel_In", withCallbacks), 1);
    EXPECT_EQ(a.LocalScale(), Vec3(1, 1, 1));
    EXPECT_LT(b.LocalScale().x, 1) << "only the one object's";
    EXPECT_EQ(completions, withCallbacks ? 1 : 0);
    EXPECT_FALSE(tweens.IsTweening(a));
    // Long enough for the tween to have ended by itself, so a completion that was only delayed
    // would show up here.
    Ticks(30);
    EXPECT_EQ(completions, withCallbacks ? 1 : 0);
  }
}

TEST_F(TweenAnimations, PlayBackwardsRetracesTheTweenToItsStart) {
  aIn.Restart();
  Ticks(30);
  EXPECT_EQ(tweens.PlayBackwards("Panel_In"), 2);
  Ticks(15);
  // Fifteen of thirty ticks back: halfway, so the scale has not jumped to the start.
  EXPECT_GT(a.LocalScale().x, 0.1f);
  EXPECT_TRUE(tweens.IsTweening(a));
  Ticks(15);
  EXPECT_EQ(a.LocalScale(), Vec3(0, 0, 1));
  EXPECT_FALSE(tweens.IsTweening(a));
  // Arriving at the start by playing backwards fires onRewind, just as Rewind does.
  EXPECT_EQ(rewinds, 1);
  EXPECT_EQ(tweens.PlayForward(a, "Panel_In"), 1);
  Ticks(30);
  EXPECT_EQ(a.LocalScale(), Vec3(1, 1, 1));
  // One completion from the first run and one from PlayForward; the backward run adds none.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenAnimations, AutoPlayedTweensLoopAndDieWithTheirObject) {
  TweenAnimationDef def;
  def.id = "Blink";
  def.type = TweenAnimationType::PunchScale;
  def.to = Vector({0.2f, -0.2f, 0});
  def.duration = 0.25f;
  // An endless tween never completes, so it can leave the manager's count only through its
  // object's destruction.
  def.loops = kEndless;
  SceneObject& eye = scene.CreateObject("eye", &a);
  eye.AddComponent<TweenAnimation>(tweens, def);
  Ticks(1);
  EXPECT_TRUE(tweens.IsTweening(eye));
  EXPECT_NE(eye.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(tweens.Restart(a, "Blink"), 0) << "lookups by object do not reach its children";
  const size_t before = tweens.Count();
  scene.Destroy(eye);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(tweens.Count(), before - 1);
}

TEST_F(TweenAnimations, ColourAndFadeReachTheSpriteOrTheUi) {
  SceneObject& icon = scene.CreateObject("icon");
  auto& sprite = icon.AddComponent<SpriteRenderer>();
  auto& image = icon.AddComponent<Image>();
  auto& group = icon.AddComponent<CanvasGroup>();
  TweenAnimationDef tint;
  tint.id = "Earnings_ColorSwitch";
  tint.type = TweenAnimationType::Color;
  tint.duration = 0.5f;
  tint.to.color = Color{1, 0, 0, 0.5f};
  icon.AddComponent<TweenAnimation>(tweens, tint);  // the object's sprite by default
  // The copy keeps type and duration. With its own target bound below, it drives the image while
  // the first tint drives the sprite, both on one object.
  TweenAnimationDef shine = tint;
  shine.id = "Earnings_Shine";
  shine.to.color = Color{0, 0, 1, 1};
  shine.colorTarget = BindMember(image, &Image::color);
  icon.AddComponent<TweenAnimation>(tweens, shine);
  TweenAnimationDef fade;
  fade.id = "Idle_Appear";
  fade.type = TweenAnimationType::Fade;
  fade.duration = 0.5f;
  // An explicit start value, so the fade does not begin from whatever alpha the group has.
  fade.from = TweenValue{};
  fade.to.number = 1;
  fade.alphaTarget = BindMember(group, &CanvasGroup::alpha);
  icon.AddComponent<TweenAnimation>(tweens, fade);
  Ticks(1);
  EXPECT_LT(group.alpha, 0.2f) << "faded in from nothing";
  // With the tick above this makes thirty, the full half second, so the end values must be exact.
  Ticks(29);
  EXPECT_EQ(sprite.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(image.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(group.alpha, 1);

  log::Capture capture;
  // Has no sprite, and the definition binds no colour target, so there is nothing to fall back on.
  SceneObject& bare = scene.CreateObject("bare");
  TweenAnimation& orphan = bare.AddComponent<TweenAnimation>(tweens, tint);
  EXPECT_TRUE(capture.Contains("TweenAnimation 'Earnings_ColorSwitch' on 'bare' has no colour to animate"));
  EXPECT_FALSE(orphan.GetTween().IsAlive());
  orphan.Restart();  // still nothing to animate: no crash, one more log line
}

TEST_F(TweenAnimations, ControlsWorkBeforeTheObjectHasWoken) {
  SceneObject& closed = scene.CreateObject("closed");
  // Made inactive before the component is added, so the component does not wake.
  closed.SetActive(false);
  TweenAnimation& anim = closed.AddComponent<TweenAnimation>(tweens, PanelIn());
  EXPECT_EQ(tweens.Restart(closed, "Panel_In"), 0) << "not made until the object wakes";
  // The component's own control creates the tween on demand, whereas the manager's lookup above
  // finds only tweens that exist.
  anim.Restart();
  EXPECT_EQ(closed.LocalScale(), Vec3(0, 0, 1));
  Ticks(30);
  EXPECT_EQ(closed.LocalScale(), Vec3(1, 1, 1)) << "tweens run on inactive objects too";
  EXPECT_FLOAT_EQ(anim.FullDuration(), 0.5f);
}

// The tween's callbacks point back at its component, so the tween must not outlive it in a state that could still
// fire them: not after the component is destroyed awake, nor when it goes without ever having woken.
TEST_F(TweenAnimations, ATweenDiesWithItsComponentAndFiresNothingAfterIt) {
  SceneObject& closed = scene.CreateObject("closed");
  closed.SetActive(false);
  TweenAnimation& asleep = closed.AddComponent<TweenAnimation>(tweens, PanelIn());
  asleep.Restart();  // made by a control, never woken
  // The handle is copied out first, so the tween can still be asked about once its component is
  // gone.
  Tween asleepTween = asleep.GetTween();
  scene.Destroy(asleep);

  aIn.Restart();
  Ticks(5);
  Tween awakeTween = aIn.GetTween();
  scene.Destroy(aIn);
  Ticks(1);

  EXPECT_FALSE(asleepTween.IsAlive());
  EXPECT_FALSE(awakeTween.IsAlive());
  EXPECT_EQ(tweens.Complete("Panel_In"), 1) << "only b's tween is left";
  // Completing through a handle whose tween is dead must do nothing, above all not call back into
  // the destroyed component.
  asleepTween.Complete();
  awakeTween.Complete();
  Ticks(40);
  // a's tween was stopped five ticks in. The forty ticks above would have carried it past its end
  // had it still been running.
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace gf
