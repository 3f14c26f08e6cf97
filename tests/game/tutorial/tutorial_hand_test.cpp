// The pointing hands on a bare scene: their timing and their events, frame by frame at the fixed tick.

#include <gtest/gtest.h>

#include "engine/core/frame_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/tutorial/tutorial_hand_moving.h"
#include "game/tutorial/tutorial_hand_press.h"

namespace gf {
namespace {

// Adding a half before the cast rounds to the nearest frame; plain truncation could lose a frame
// when the division lands just under a whole number. Meant for durations of zero or more.
int Frames(double seconds) { return static_cast<int>(seconds / FrameTime::kTickSeconds + 0.5); }

struct Counts {
  int show = 0, hide = 0, clear = 0, press = 0, release = 0;
};

// Members are initialised in the order they are declared, and later ones use earlier ones: the
// scene creates the objects, the root carries the component, and the component's events are
// subscribed to last. Keep that order when adding a member. The callbacks capture this, so they
// count into this very instance.
struct MovingHand {
  Scene scene;
  SceneObject& start = scene.CreateObject("start");
  SceneObject& end = scene.CreateObject("end");
  SceneObject& root = scene.CreateObject("hand");
  SceneObject& picture = scene.CreateObject("hand.picture", &root);
  SceneObject& circle = scene.CreateObject("hand.circle", &root);
  TutorialHandMoving& hand = root.AddComponent<TutorialHandMoving>();
  Counts counts;
  Connection c1 = hand.onShow.Subscribe([this] { ++counts.show; });
  Connection c2 = hand.onHide.Subscribe([this] { ++counts.hide; });
  Connection c3 = hand.onClear.Subscribe([this] { ++counts.clear; });
  Connection c4 = hand.onPress.Subscribe([this] { ++counts.press; });
  Connection c5 = hand.onRelease.Subscribe([this] { ++counts.release; });

  // With a linear curve, speed 1 and points two units apart, one stroke lasts two seconds and x
  // equals the seconds since the stroke began.
  MovingHand() {
    hand.hand = picture.Self();
    hand.circle = circle.Self();
    hand.progressCurve = Ease::Linear;
    hand.speedAnimation = 1;
    start.SetPosition({0, 0, 0});
    end.SetPosition({2, 0, 0});
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
};

// Counted from the end of the show delay, the checks fall at about 1, 2.05, 4.05 and 8.15 seconds.
// Arrivals at the end, near 2 and 6, give the releases; returns to the start, near 4 and 8, give
// the presses. The small extra times keep each check just past its event.
TEST(TutorialHandMoving, StrokesTwoUnitsAtSpeedOneInTwoSecondsAndReleasesAndPressesOncePerRoundTrip) {
  MovingHand game;
  game.scene.Tick();
  game.hand.Show(game.start.Self(), game.end.Self());
  EXPECT_FLOAT_EQ(game.hand.distance, 2);
  game.Tick(Frames(TutorialHand::kShowDelaySeconds));
  EXPECT_TRUE(game.hand.isVisible);
  EXPECT_NEAR(game.picture.Position().x, 0, 0.05f) << "the hand waits at the start while it appears";

  game.Tick(Frames(1.0));
  EXPECT_NEAR(game.picture.Position().x, 1, 0.05f) << "halfway after one second";
  EXPECT_EQ(game.counts.release, 0);
  game.Tick(Frames(1.05));
  EXPECT_EQ(game.counts.release, 1) << "released on arriving after two seconds";
  EXPECT_NEAR(game.picture.Position().x, 2, 0.1f);
  EXPECT_EQ(game.counts.press, 0) << "the first press comes only after the first return";
  game.Tick(Frames(2.0));
  EXPECT_EQ(game.counts.press, 1);
  EXPECT_EQ(game.counts.release, 1);
  // Each turn overshoots by up to a frame: the next round trip is looked at a little after its four seconds.
  game.Tick(Frames(4.1));
  EXPECT_EQ(game.counts.release, 2);
  EXPECT_EQ(game.counts.press, 2);
  EXPECT_EQ(game.circle.Position(), game.start.Position()) << "the marker stays on the start";
}

// Both points move up by 4 in mid-stroke. Every position between them then has y = 4, so the check
// holds whatever the stroke's exact progress; a hand that had stored its points at Show would
// still be at 0.
TEST(TutorialHandMoving, FollowsItsPointsWhenTheyMove) {
  MovingHand game;
  game.scene.Tick();
  game.hand.Show(game.start.Self(), game.end.Self());
  game.Tick(Frames(TutorialHand::kShowDelaySeconds + 1.0));
  game.start.SetPosition({0, 4, 0});
  game.end.SetPosition({2, 4, 0});
  game.scene.Tick();
  EXPECT_NEAR(game.picture.Position().y, 4, 1e-4f);
  EXPECT_EQ(game.circle.Position(), game.start.Position());
}

// Counted from Hide, the second Show comes at 0.1 s and the checks at 0.3 s and 0.5 s. The first
// check falls after the pending hide but before the new delay ends, the second after both.
TEST(TutorialHand, HideThenShowWithinAQuarterSecondClearsAndStillEndsVisible) {
  MovingHand game;
  game.scene.Tick();
  game.hand.Show(game.start.Self(), game.end.Self());
  game.Tick(Frames(1.0));
  ASSERT_TRUE(game.hand.isVisible);
  // Earlier steps may have cleared too, so only the increase from here on is checked.
  const int clearsBefore = game.counts.clear;

  game.hand.Hide();
  game.Tick(Frames(0.1));
  game.hand.Show();
  game.Tick(Frames(0.2));
  EXPECT_FALSE(game.hand.isVisible) << "the pending hide still ran";
  EXPECT_GE(game.counts.clear, clearsBefore + 2) << "cleared by the new Show and by the hide";
  game.Tick(Frames(0.2));
  EXPECT_TRUE(game.hand.isVisible) << "the new Show's own delay made it visible again";
  EXPECT_EQ(game.counts.hide, 1);
  EXPECT_EQ(game.counts.show, 2);
}

// Presses are due at 0.5, 1.0, 1.5, 2.0 and 2.5 seconds. The first two checks, at 0.49 and 0.51,
// bracket the first press, and the third, at 2.51, expects five. Two more seconds while disabled
// must add none.
TEST(TutorialHandPress, PressesEveryHalfSecondWhileEnabledAndNotWhileDisabled) {
  Scene scene;
  SceneObject& object = scene.CreateObject("press");
  SceneObject& picture = scene.CreateObject("press.picture", &object);
  auto& hand = object.AddComponent<TutorialHandPress>();
  hand.hand = picture.Self();
  int presses = 0;
  Connection counted = hand.onPress.Subscribe([&presses] { ++presses; });
  for (int i = 0; i < Frames(0.49); ++i) scene.Tick();
  EXPECT_EQ(presses, 0);
  for (int i = 0; i < Frames(0.02); ++i) scene.Tick();
  EXPECT_EQ(presses, 1);
  for (int i = 0; i < Frames(2.0); ++i) scene.Tick();
  EXPECT_EQ(presses, 5);
  hand.SetEnabled(false);
  for (int i = 0; i < Frames(2.0); ++i) scene.Tick();
  EXPECT_EQ(presses, 5);
}

}  // namespace
}  // namespace gf
