/*
 * Checks how the tweens on one sprite give way to each other: a squash waits for the running
 * tween, a drag cancels a waiting squash, and blinks hold back while something plays. It also
 * follows the slide to another cell and the merge bounce, where the sprite moves on its own while
 * the shape stays put until a completion moves it. A helper scene holds one shape, and tweens are
 * found by id below its sprite. Tween starts are counted by ticking frame by frame, so the order
 * of callback, tick and sampling matters.
 */
#include <gtest/gtest.h>

#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_animation.h"
#include "game/board/board_test_scene.h"
#include "game/board/shape_animator.h"

namespace gf {
namespace {

TweenAnimation& TweenOn(SceneObject& object, std::string_view id) {
  std::vector<TweenAnimation*> tweens;
  // Tweens can sit on child objects of the sprite, so the whole subtree is searched.
  object.GetComponentsInChildren(tweens);
  for (TweenAnimation* tween : tweens)
    if (tween->Id() == id) return *tween;
  ADD_FAILURE() << "no tween " << id;
  return *tweens.front();
}

// A shape on the middle cell, and a watch on how often its tweens start.
struct AnimatedShape {
  test::BoardTestScene board;
  DraggableShape* shape = nullptr;
  ShapeAnimator* animator = nullptr;
  SceneObject* sprite = nullptr;

  AnimatedShape() {
    board.Initialize(2);
    shape = board.Shapes().SpawnShape(2, board.Cell(2, 2));
    animator = shape->shapeAnimator.Get();
    sprite = &animator->sprite->Object();
    animator->idleDelay = {100, 100};  // no blinks unless a test asks for them
    board.scene.Tick();
  }
  TweenAnimation& Tween(std::string_view id) { return TweenOn(*sprite, id); }
  // Ticks for the time and counts the frames in which the tween went from still to playing.
  int Starts(std::string_view id, double seconds, const std::function<void(int)>& eachFrame = {}) {
    TweenAnimation& tween = Tween(id);
    // Seeded with the present state, so a tween that already plays on entry is not counted as a
    // start.
    bool was = tween.IsPlaying();
    int starts = 0;
    const int frames = static_cast<int>(seconds / FrameTime::kTickSeconds);
    for (int frame = 0; frame < frames; ++frame) {
      // Runs before the tick, so whatever a test triggers here can take effect in the same frame.
      if (eachFrame) eachFrame(frame);
      board.scene.Tick();
      // Counts the change from still to playing: still, playing, playing, still, playing gives 2.
      // A tween restarted between two samples looks unbroken and is not counted.
      starts += !was && tween.IsPlaying();
      was = tween.IsPlaying();
    }
    return starts;
  }
};

TEST(ShapeAnimator, TenHitsDuringOneTweenSquashOnceAfterItEnds) {
  AnimatedShape s;
  s.animator->OnSpawn();
  double hitStartedAt = -1;
  int hits = 0;
  const double spawnSeconds = s.Tween("Shape_Spawn").FullDuration();
  const int starts = s.Starts("Shape_Hit", 1.0, [&](int frame) {
    // The ten hits fall in frames 0 to 9, while the spawn tween plays. They must fold into one
    // waiting squash, not queue up as ten.
    if (frame < 10) {
      s.animator->OnShake();
      ++hits;
    }
    // Stores the first frame in which the squash is seen. The value stays -1 if it never starts,
    // and the check against the spawn time then fails.
    if (hitStartedAt < 0 && s.Tween("Shape_Hit").IsPlaying()) hitStartedAt = frame * FrameTime::kTickSeconds;
  });
  EXPECT_EQ(hits, 10);
  EXPECT_EQ(starts, 1);
  EXPECT_GE(hitStartedAt, spawnSeconds - 0.02) << "not while the spawn tween plays";
}

TEST(ShapeAnimator, ADragStartedWhileASquashWaitsCancelsIt) {
  AnimatedShape s;
  s.animator->OnSpawn();
  s.animator->OnShake();
  // One frame is far shorter than the spawn tween, so the squash is still waiting when the drag
  // begins.
  s.board.scene.Tick();
  s.animator->OnDragStart();
  EXPECT_EQ(s.Starts("Shape_Hit", 1.0), 0);
  // After a second the forward drag tween has finished, so the playing seen after OnDragEnd must
  // be a new run.
  EXPECT_FALSE(s.Tween("Shape_Drag").IsPlaying());
  s.animator->OnDragEnd();
  s.board.scene.Tick();
  EXPECT_TRUE(s.Tween("Shape_Drag").IsPlaying()) << "played backwards on the drop";
}

TEST(ShapeAnimator, BlinksNeverStartWhileATweenPlaysOnTheSprite) {
  AnimatedShape s;
  s.animator->idleDelay = {0, 0};
  // With no delay and no time left a blink is due at once, so only the playing tween can hold it
  // back.
  s.animator->idleTimer = 0;
  s.animator->OnFreeShapeSpawn();
  TweenAnimation& blink = TweenOn(*s.sprite, "Blink");
  const double busy = s.Tween("FreeShape_Spawn").FullDuration();
  bool blinkedWhileBusy = false;
  int blinks = s.Starts("Blink", busy + 0.5, [&](int) {
    // Once true the flag stays true, so a single frame of overlap anywhere in the run fails the
    // test.
    blinkedWhileBusy = blinkedWhileBusy || (blink.IsPlaying() && s.Tween("FreeShape_Spawn").IsPlaying());
  });
  EXPECT_FALSE(blinkedWhileBusy);
  EXPECT_GE(blinks, 1) << "blinks resume once the sprite is still";
}

TEST(ShapeAnimator, MoveToWithoutACompletionStillRecentresTheSpriteAndSquashes) {
  AnimatedShape s;
  GridCell& other = s.board.Cell(2, 3);
  s.animator->MoveTo(other);
  s.board.Run(0.06);
  EXPECT_GT(s.sprite->Position().y, s.shape->position().y + 0.1f) << "the sprite slides on its own";
  EXPECT_NEAR(s.shape->position().y, s.board.Cell(2, 2).Object().Position().y, 1e-5) << "the shape stays";
  // The squash follows the slide's arrival, so the count starts while the sprite is still under
  // way.
  const int squashes = s.Starts("Shape_Hit", 0.3);
  EXPECT_EQ(squashes, 1);
  // With no completion given, nothing moves the shape to the other cell. The sprite has to return
  // to its centre or it would stay drawn over a cell the shape does not occupy.
  EXPECT_EQ(s.sprite->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST(ShapeAnimator, MoveToRunsItsCompletionFirstSoTheShapeArrivesWithoutAJump) {
  AnimatedShape s;
  GridCell& target = s.board.Cell(2, 3);
  bool completed = false;
  Vec3 spriteWhenCompleted;
  s.animator->MoveTo(target, [&] {
    completed = true;
    // Sampled before MoveShape, so it proves that the sprite had reached the target while the
    // shape was still on its old cell. Recentring the sprite before the completion would make it
    // jump back.
    spriteWhenCompleted = s.sprite->Position();
    s.board.Shapes().MoveShape(*s.shape, target);
  });
  s.board.Run(0.3);
  ASSERT_TRUE(completed);
  EXPECT_NEAR(spriteWhenCompleted.y, target.Object().Position().y, 1e-4);
  EXPECT_NEAR(s.sprite->Position().y, target.Object().Position().y, 1e-4);
  EXPECT_EQ(target.GetShape(), s.shape);
}

TEST(ShapeAnimator, TheMergeBounceTakesHalfASecondAndMarksTheShapeMerging) {
  AnimatedShape s;
  bool completed = false;
  // The bounce swings out along the given direction, here +x, and then returns to the cell.
  s.animator->MergeShape(s.board.Cell(1, 2), {1, 0, 0}, [&] { completed = true; });
  EXPECT_TRUE(s.animator->IsMerging());
  s.board.Run(0.1);
  EXPECT_GT(s.sprite->Position().x, s.board.Cell(1, 2).Object().Position().x + 0.3f) << "out toward the direction";
  // 0.1 + 0.3 = 0.4 seconds lies before the end of the bounce, and the further 0.15 makes 0.55,
  // just after it.
  s.board.Run(0.3);
  EXPECT_FALSE(completed);
  s.board.Run(0.15);
  EXPECT_TRUE(completed);
  EXPECT_NEAR(s.sprite->Position().x, s.board.Cell(1, 2).Object().Position().x, 1e-3);
}

}  // namespace
}  // namespace gf
