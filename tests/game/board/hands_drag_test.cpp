/*
 * Plays whole drags through simulated pointer input on a running game and checks where the shapes,
 * the saved board, the sounds and the analytics end up. A drop only starts an animation: a move or
 * swap reaches the board after a slide of 0.125 seconds, a merge after a bounce of 0.5 seconds.
 * The tests therefore advance the clock to just before and just after those ends. Refused drops,
 * pauses and purchases during a slide must leave the shape on the cell the board still holds for
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "game/balls/ball.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_animator.h"
#include "game/shop/hands_scene.h"

namespace gf {
namespace {

using Board = std::vector<std::array<int, 3>>;

// The folder belongs to the fixture, so it outlives the game that a test body declares and is
// still there while that game shuts down.
class HandsDrag : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(HandsDrag, ADropOnAnEmptyOpenCellMovesTheShapeWhenTheSlideEnds) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  // The arguments are the rank and then the cell's x and y: a shape of rank 0 on (1, 2).
  DraggableShape& shape = game.Place(0, 1, 2);
  // Drops the sounds of the setup, so the count at the end covers the drag alone.
  game.sounds->Clear();

  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(3, 2));
  // Nothing has changed on the board or in the save until the 0.125-second slide ends.
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  // A saved row holds x, y and rank, so this is still the rank-0 shape on (1, 2).
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
  game.Run(0.1);
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
  // Brings the time since the drop to 0.15 seconds, past the end of the slide.
  game.Run(0.05);
  EXPECT_EQ(game.ShapeAt(3, 2), &shape);
  EXPECT_TRUE(game.Cell(1, 2).IsEmpty());
  EXPECT_EQ(game.SavedBoard(), (Board{{3, 2, 0}}));
  EXPECT_EQ(shape.Object().Position().XY(), game.CellPoint(3, 2));
  EXPECT_EQ(game.sounds->CountOf("ShapeMove"), 2u) << "at pick-up and at the drop";
}

TEST_F(HandsDrag, TwoShapesOfOneRankMergeIntoTheNextRankWhenTheBounceEnds) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& dragged = game.Place(3, 1, 2);
  DraggableShape& partner = game.Place(3, 2, 2);
  game.sounds->Clear();
  game.analytics.Clear();

  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  // Both shapes take part in the animation from the moment of the drop, which is what later blocks
  // other drags from using either of them.
  EXPECT_TRUE(dragged.shapeAnimator->IsMerging());
  EXPECT_TRUE(partner.shapeAnimator->IsMerging());
  EXPECT_EQ(game.sounds->CountOf("Merge"), 1u);
  game.Run(0.45);
  EXPECT_EQ(game.Shapes().Count(), 2) << "the board changes only when the 0.5-second bounce ends";
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 3}, {2, 2, 3}}));
  // The clock now stands at 0.55 seconds after the drop, so the bounce has ended and the two
  // shapes have become one.
  game.Run(0.1);

  ASSERT_EQ(game.Shapes().Count(), 1);
  const DraggableShape* merged = game.ShapeAt(2, 2);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Rank(), 4);
  EXPECT_TRUE(game.Cell(1, 2).IsEmpty()) << "the dragged shape's cell is emptied";
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 4}}));
  EXPECT_EQ(game.SavedInt(ShapeController::SAVEKEY_HIGHEST_RANK), 4);
  EXPECT_EQ(game.analytics.DesignEventIds(), (std::vector<std::string>{"ShapeLevel:4"}));
}

TEST_F(HandsDrag, AMergeReportsTheRankOnlyWhenItIsANewHighest) {
  test::HandsScene game(folder.Path());
  // Stored before the game starts. The merge below makes rank 4, which does not beat 6, so neither
  // the event nor the stored value may change.
  game.store->SaveInt(ShapeController::SAVEKEY_HIGHEST_RANK, 6);
  game.Initialize();
  game.analytics.Clear();
  game.Place(3, 1, 2);
  game.Place(3, 2, 2);
  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  game.Run(0.6);
  ASSERT_NE(game.ShapeAt(2, 2), nullptr);
  EXPECT_EQ(game.ShapeAt(2, 2)->Rank(), 4);
  EXPECT_TRUE(game.analytics.DesignEventIds().empty());
  EXPECT_EQ(game.SavedInt(ShapeController::SAVEKEY_HIGHEST_RANK), 6);
}

TEST_F(HandsDrag, ShapesOfDifferentRanksSwapCellsWhenTheSlideEnds) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& two = game.Place(2, 1, 2);
  DraggableShape& five = game.Place(5, 2, 2);
  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  // 0.1 seconds is still inside the slide: both cells and the save must show the old places, so a
  // game closed now would reload the board as it was.
  game.Run(0.1);
  EXPECT_EQ(game.ShapeAt(1, 2), &two);
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 2}, {2, 2, 5}}));
  game.Run(0.05);
  EXPECT_EQ(game.ShapeAt(1, 2), &five);
  EXPECT_EQ(game.ShapeAt(2, 2), &two);
  // The rows come in order of cell, not in the order the shapes were placed: the rank-2 shape was
  // placed first, yet its row is now second.
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 5}, {2, 2, 2}}));
  EXPECT_EQ(two.Object().Position().XY(), game.CellPoint(2, 2));
  EXPECT_EQ(five.Object().Position().XY(), game.CellPoint(1, 2));
}

// Every drop that is not a move, a merge or a swap: the shape slides back to its own cell and nothing changes.
TEST_F(HandsDrag, ADropThatIsNotAcceptedReturnsTheShape) {
  struct Case {
    const char* what;
    int draggedRank;
    int otherRank;    // -1: no other shape; -2: a golden shape
    Vec2 dropOffset;  // from cell (2, 2), where the other shape stands
  };
  // Two shapes of this rank match, but there is no next rank for them to become, so the drop is
  // refused like the others.
  const int top = test::HandsScene::DefaultSettings().MaximumRank();
  const Case cases[] = {
      {"on a locked cell", 0, -1, {0, -1.5f}},  // (2, 1) opens at wave 2
      {"on a golden shape", 0, -2, {0, 0}},
      {"outside every cell", 0, -1, {0, 3.5f}},
      {"two shapes of the highest rank", top, top, {0.2f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case keeps the board saved by one case from being loaded by the next.
    test::TempFolder save;
    test::HandsScene game(save.Path());
    game.Initialize();
    DraggableShape& dragged = game.Place(c.draggedRank, 1, 2);
    if (c.otherRank >= 0) game.Place(c.otherRank, 2, 2);
    if (c.otherRank == -2) game.Shapes().SpawnGoldenShape(game.Cell(2, 2));
    // Taken after the setup and before the drag, so the comparison at the end shows whether the
    // drag wrote anything different.
    const Board before = game.SavedBoard();

    game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2) + c.dropOffset);
    EXPECT_NE(dragged.Object().Position().XY(), game.CellPoint(1, 2)) << "released where the finger lifted";
    // Longer than both the slide and the bounce, so a move, swap or merge started by mistake would
    // have reached the board by now.
    game.Run(0.6);
    EXPECT_EQ(game.ShapeAt(1, 2), &dragged);
    EXPECT_EQ(dragged.Object().Position().XY(), game.CellPoint(1, 2));
    EXPECT_EQ(game.SavedBoard(), before);
    EXPECT_FALSE(dragged.shapeAnimator->IsMerging());
  }
}

TEST_F(HandsDrag, ADropOnItsOwnCellReturnsTheShape) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(1, 1, 2);
  game.input.PointerDownAtWorld(game.CellPoint(1, 2));
  game.input.PointerMoveAtWorld(game.CellPoint(1, 2) + Vec2{0.6f, 0.4f});
  // The finger lifts about 0.36 units from the centre of the cell, within the one-unit reach, so
  // the drop finds the shape's own cell and not an empty place.
  game.input.PointerUpAtWorld(game.CellPoint(1, 2) + Vec2{0.3f, 0.2f});
  game.Run(0.3);
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  EXPECT_EQ(shape.Object().Position().XY(), game.CellPoint(1, 2));
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 1}}));
}

TEST_F(HandsDrag, ADropOnAPartnerOfAMergeInProgressReturns) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  game.Place(1, 1, 2);
  game.Place(1, 2, 2);
  // It has the same rank as the two others, so only the merge already under way stands against a
  // merge with the shape on (2, 2).
  DraggableShape& third = game.Place(1, 3, 2);
  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  game.Run(0.1);
  // The first merge is 0.1 seconds into its bounce here. Accepting a second one would use the same
  // partner twice.
  game.DragWorld(game.CellPoint(3, 2), game.CellPoint(2, 2));
  EXPECT_FALSE(third.shapeAnimator->IsMerging());
  game.Run(0.6);
  EXPECT_EQ(game.ShapeAt(3, 2), &third);
  EXPECT_EQ(third.Object().Position().XY(), game.CellPoint(3, 2));
  // The first pair gave one shape of rank 2, and the third kept its rank of 1.
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 2}, {3, 2, 1}}));
}

// A shape of another rank dropped on a merge under way is sent back too, rather than swapped with a shape that
// is about to be replaced: while the bounce runs, and while the merged shape pops in its place.
TEST_F(HandsDrag, ADropOfAnotherRankOnAMergeUnderWayReturnsTheDraggedShape) {
  struct Case {
    const char* when;
    double wait;  // seconds after the merging drop
  };
  // The bounce lasts 0.5 seconds. At 0.1 the two old shapes are still on the board; at 0.55 the
  // rank-2 result has just replaced them and is still animating.
  for (const Case& c : {Case{"during the bounce", 0.1}, Case{"while the merged shape pops", 0.55}}) {
    SCOPED_TRACE(c.when);
    test::TempFolder own;
    test::HandsScene game(own.Path());
    game.Initialize();
    game.Place(1, 1, 2);
    game.Place(1, 2, 2);
    DraggableShape& other = game.Place(3, 3, 2);
    game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
    game.Run(c.wait);
    game.DragWorld(game.CellPoint(3, 2), game.CellPoint(2, 2));
    // Leaves time for the bounce, the pop and the way home to finish, so the checks see a board at
    // rest.
    game.Run(1.0);
    EXPECT_EQ(game.ShapeAt(3, 2), &other) << "the dragged shape went home";
    EXPECT_EQ(other.Object().Position().XY(), game.CellPoint(3, 2));
    ASSERT_NE(game.ShapeAt(2, 2), nullptr);
    EXPECT_EQ(game.ShapeAt(2, 2)->Rank(), 2) << "the merged shape stays where it was made";
    EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 2}, {3, 2, 3}}));
  }
}

// A shape in its merge animation is replaced when the animation ends, so it cannot be picked up: a drop of it
// could otherwise reach the board for a shape that no longer exists.
TEST_F(HandsDrag, AShapeInItsMergeAnimationCannotBePickedUp) {
  test::HandsScene game(folder.Path());
  // Wave 2 opens (2, 1), the target of the drags below. It is open and empty, so a shape that
  // stays put does so because it is merging, not because the cell refuses it.
  game.Initialize(2);
  DraggableShape& dragged = game.Place(2, 1, 2);
  DraggableShape& partner = game.Place(2, 2, 2);
  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  game.Run(0.05);
  game.sounds->Clear();

  for (DraggableShape* merging : {&partner, &dragged}) {
    // Read at the moment of the press, since the animation may have moved the shape away from its
    // cell and the pointer has to land on it.
    const Vec2 at = merging->Object().Position().XY();
    game.DragWorld(at, game.CellPoint(2, 1));
    EXPECT_FALSE(merging->IsDragged());
    EXPECT_EQ(merging->Object().Position().XY(), at) << "it did not follow the finger";
  }
  EXPECT_EQ(game.sounds->CountOf("ShapeMove"), 0u);
  game.Run(0.6);
  EXPECT_EQ(game.Shapes().Count(), 1);
  EXPECT_TRUE(game.Cell(2, 1).IsEmpty());
  EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 3}}));
}

TEST_F(HandsDrag, WhileTheSpawnerIsPausedADragDoesNothing) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(0, 1, 2);
  const SpriteRenderer* sprite = shape.shapeAnimator->sprite.Get();
  // The pause comes before the press, so the drag must not even begin: no sound, no change of
  // layer and a collider that stays on.
  game.Waves().Pause();
  game.sounds->Clear();

  game.input.PointerDownAtWorld(game.CellPoint(1, 2));
  game.input.PointerMoveAtWorld(game.CellPoint(1, 2) + Vec2{1, 0});
  EXPECT_EQ(shape.Object().Position().XY(), game.CellPoint(1, 2));
  EXPECT_EQ(sprite->sortingLayer, "Default");
  EXPECT_TRUE(shape.targetCollider->Enabled());
  game.input.PointerMoveAtWorld(game.CellPoint(3, 2));
  // The finger lifts over an open, empty cell that would take the shape if the game were not
  // paused.
  game.input.PointerUpAtWorld(game.CellPoint(3, 2));
  game.Run(0.3);
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
  EXPECT_TRUE(game.sounds->Played().empty());
}

// The level-up screen may open while a shape is carried: released then, the shape goes home instead of staying
// under a finger that has gone.
TEST_F(HandsDrag, ADragThatThePauseInterruptsEndsOnTheShapesOwnCell) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(0, 1, 2);
  const SpriteRenderer* sprite = shape.shapeAnimator->sprite.Get();
  game.input.PointerDownAtWorld(game.CellPoint(1, 2));
  game.input.PointerMoveAtWorld(game.CellPoint(1, 2) + Vec2{0.8f, 0});
  // The layer and the disabled collider show that the drag had really begun before the pause,
  // unlike in the test above.
  EXPECT_EQ(sprite->sortingLayer, "UI");
  EXPECT_FALSE(shape.targetCollider->Enabled());
  game.Waves().Pause();
  game.input.PointerMoveAtWorld(game.CellPoint(3, 2));
  game.input.PointerUpAtWorld(game.CellPoint(3, 2));
  game.Run(0.3);
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  // Nothing has resumed the waves, so the way home must finish during the pause.
  EXPECT_EQ(shape.Object().Position().XY(), game.CellPoint(1, 2));
  EXPECT_EQ(sprite->sortingLayer, "Default");
  EXPECT_TRUE(shape.targetCollider->Enabled());
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
}

TEST_F(HandsDrag, TheDraggedShapeRisesAboveTheBoardAndLetsBallsThrough) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(0, 1, 2);
  const SpriteRenderer* sprite = shape.shapeAnimator->sprite.Get();
  // Read before the press, because the drag raises the order by one and must later restore this
  // very value.
  const int restingOrder = sprite->orderInLayer;
  game.input.PointerDownAtWorld(game.CellPoint(1, 2) + Vec2{0.2f, 0.1f});
  game.input.PointerMoveAtWorld(game.CellPoint(1, 2) + Vec2{0.2f, 0.3f});
  EXPECT_EQ(sprite->sortingLayer, "UI");
  EXPECT_EQ(sprite->orderInLayer, restingOrder + 1);
  EXPECT_FALSE(shape.targetCollider->Enabled());
  const Vec2 finger = game.CellPoint(1, 2) + Vec2{1.3f, 2.4f};
  game.input.PointerMoveAtWorld(finger);
  // The shape's centre goes to the finger itself. The press was 0.2 to the right of and 0.1 above
  // the centre, and that offset is not kept.
  EXPECT_NEAR(shape.Object().Position().x, finger.x, 1e-3);
  EXPECT_NEAR(shape.Object().Position().y, finger.y, 1e-3);
  game.input.PointerUpAtWorld(finger);
  // No time has passed since the release: layer, order and collider return at once, not when the
  // slide home ends.
  EXPECT_EQ(sprite->sortingLayer, "Default");
  EXPECT_EQ(sprite->orderInLayer, restingOrder);
  EXPECT_TRUE(shape.targetCollider->Enabled());
}

// The board keeps the moving shape on its old cell until the slide ends, so a purchase meanwhile may take the cell
// it slides to: the shape then goes back rather than share the cell.
TEST_F(HandsDrag, AMoveWhoseCellIsBoughtDuringTheSlideReturns) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& moved = game.Place(0, 1, 2);
  // Takes the centre cell. With the moving shape still registered on (1, 2), this leaves (3, 2) as
  // the one free open cell.
  game.Place(1, 2, 2);
  game.balance->SetValue(BigValue(1000.0));
  game.Run(0.05);

  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(3, 2));
  // The clock is not advanced between the drop and this tap, so the purchase happens while the
  // slide to (3, 2) is still running.
  ASSERT_NE(game.input.Tap("ShapePurchaseUI.button"), nullptr);
  const DraggableShape* bought = game.ShapeAt(3, 2);
  ASSERT_NE(bought, nullptr) << "the purchase takes the first free cell, the one the shape slides to";
  game.Run(0.5);
  EXPECT_EQ(game.ShapeAt(1, 2), &moved);
  EXPECT_EQ(game.ShapeAt(3, 2), bought);
  EXPECT_EQ(moved.Object().Position().XY(), game.CellPoint(1, 2));
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}, {2, 2, 1}, {3, 2, 0}}));
}

// A shape released on a crowd of balls lets through no more of them than its overlap buffer holds.
TEST_F(HandsDrag, ADropAmongFortyBallsIgnoresTheFirstThirtyTwoReported) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(0, 1, 2);
  std::vector<const Collider*> balls;
  // Packs the balls into eight columns and five rows, 0.01 apart. The whole crowd spans 0.07 by
  // 0.04 units around the drop point, so the shape overlaps all forty.
  for (int i = 0; i < 40; ++i) {
    SceneObject* made = game.scene.Instantiate("Ball");
    ASSERT_NE(made, nullptr);
    made->SetPosition(
        {game.CellPoint(3, 2) + Vec2{0.01f * static_cast<float>(i % 8), 0.01f * static_cast<float>(i / 8)}});
    Ball& ball = *made->GetComponent<Ball>();
    ball.Initialize(*game.controller);
    ball.SetOptions(3, 0.5f, 1);
    balls.push_back(made->GetComponentInChildren<Collider>());
  }

  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(3, 2));
  const auto ignored = std::count_if(balls.begin(), balls.end(), [&](const Collider* ball) {
    return game.physics.IsIgnoringCollision(*shape.targetCollider, *ball);
  });
  // Only the number is checked, not which balls they are, since that depends on the order in which
  // the physics reports them. The other eight still collide with the shape.
  EXPECT_EQ(ignored, 32);
}

}  // namespace
}  // namespace gf
