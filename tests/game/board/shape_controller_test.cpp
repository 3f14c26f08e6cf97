/*
 * Drives the shape controller directly, without pointer or animation, so each spawn, move, swap,
 * merge or removal takes effect within the call. After each change three views must agree: the
 * list of spawned shapes, the link between cell and shape, and the saved array. The order of the
 * list matters, because it is written to the save and comes back on loading. The last tests check
 * what a shape earns at its rank, including the rounding and the upper limit.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/board/board_test_scene.h"
#include "game/board/earning.h"
#include "game/board/golden_shape.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/persistence/shape_save_type.h"

namespace gf {
namespace {

// One shape as the tests compare it. The defaulted equality lets whole lists be compared at once,
// order included.
struct Placed {
  int rank;
  Vec2 cell;
  bool operator==(const Placed&) const = default;
};

// Lists the shapes in the controller's own order. A shape without a rank, such as a golden one,
// gets -1. Each shape must stand on a cell, since the cell is read without a check.
std::vector<Placed> Registry(ShapeController& shapes) {
  std::vector<Placed> placed;
  for (const Ref<Shape>& shape : shapes.SpawnedShapes()) {
    auto* draggable = dynamic_cast<DraggableShape*>(shape.Get());
    placed.push_back({draggable ? draggable->Rank() : -1, shape->Cell()->GridPosition()});
  }
  return placed;
}

// A missing key and an empty array both come back as an empty list, so a test that must tell them
// apart asks HasKey.
std::vector<ShapeSaveObject> SavedBoard(SaveStore& store) {
  return store.LoadArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES).value_or(std::vector<ShapeSaveObject>{});
}

TEST(ShapeController, ABoardOfRanksZeroZeroThreeSavesAndLoadsWithTheSameOrderAndCells) {
  test::TempFolder saves;
  // The cells are deliberately out of grid order and two ranks are equal, so a load that walked
  // the grid or sorted by rank would be noticed.
  const std::vector<Placed> board{{0, {3, 2}}, {0, {1, 2}}, {3, {2, 2}}};
  {
    // The block ends the first scene before the second opens the same folder, so the second board
    // can only come from what was saved.
    test::BoardTestScene first({}, saves.Path());
    first.Initialize(1);
    EXPECT_FALSE(first.store->HasKey(ShapeController::SAVEKEY_SHAPES)) << "a first run has no board";
    for (const Placed& shape : board) first.Shapes().SpawnShape(shape.rank, *first.Grid().GetCell(shape.cell));
    EXPECT_EQ(Registry(first.Shapes()), board);
    const std::vector<ShapeSaveObject> saved = SavedBoard(*first.store);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0], (ShapeSaveObject{{3, 2}, 0}));
    EXPECT_EQ(saved[2], (ShapeSaveObject{{2, 2}, 3}));
  }
  test::BoardTestScene next({}, saves.Path());
  next.Initialize(1);
  EXPECT_EQ(Registry(next.Shapes()), board);
  for (const Placed& shape : board) {
    GridCell* cell = next.Grid().GetCell(shape.cell);
    ASSERT_NE(cell->GetShape(), nullptr);
    // The link must hold both ways: the cell knows its shape and the shape knows its cell.
    EXPECT_EQ(cell->GetShape()->Cell(), cell);
    EXPECT_NEAR(cell->GetShape()->position().x, cell->Object().Position().x, 1e-5) << "standing on its cell";
    EXPECT_NEAR(cell->GetShape()->position().y, cell->Object().Position().y, 1e-5);
  }
}

TEST(ShapeController, ARestartDestroysTheBoardAndRebuildsItFromTheSave) {
  test::BoardTestScene board;
  board.Initialize(1);
  Shape* before = board.Shapes().SpawnShape(2, board.Cell(2, 2));
  // The reference reads as false once its object is gone, while the raw pointer would say nothing
  // about that.
  const Ref<Shape> old = before->RefAs<Shape>();
  board.Initialize(1);
  EXPECT_EQ(board.Shapes().Count(), 1);
  EXPECT_NE(board.Shapes().SpawnedShapes()[0].Get(), before);
  EXPECT_EQ(board.Cell(2, 2).GetShape(), board.Shapes().SpawnedShapes()[0].Get());
  // Destruction is completed by the tick, so the old shape is tested only after it.
  board.scene.Tick();
  EXPECT_FALSE(old);
}

TEST(ShapeController, DestroyShapeEmptiesTheCellAndTheSaveAtOnceAndTheObjectLater) {
  test::BoardTestScene board;
  board.Initialize(1);
  DraggableShape* keep = board.Shapes().SpawnShape(0, board.Cell(1, 2));
  DraggableShape* sold = board.Shapes().SpawnShape(4, board.Cell(2, 2));
  const Ref<SceneObject> object = sold->Object().Self();
  // The delay of half a second applies to the visible object alone. Cell, list and save are
  // checked right after the call, before any time passes.
  board.Shapes().DestroyShape(*sold, 0.5f);
  EXPECT_TRUE(board.Cell(2, 2).IsEmpty());
  EXPECT_EQ(board.Shapes().Count(), 1);
  EXPECT_EQ(board.Shapes().SpawnedShapes()[0].Get(), keep);
  ASSERT_EQ(SavedBoard(*board.store).size(), 1u);
  EXPECT_EQ(SavedBoard(*board.store)[0].Rank, 0);
  board.Run(0.45);
  EXPECT_TRUE(object) << "still visible for half a second";
  // Together with the 0.45 seconds above this makes 0.55, past the delay.
  board.Run(0.1);
  EXPECT_FALSE(object);
}

TEST(ShapeController, MovingAndSwappingKeepTheRegistryOrderAndSave) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* a = board.Shapes().SpawnShape(1, board.Cell(1, 2));
  DraggableShape* b = board.Shapes().SpawnShape(5, board.Cell(2, 2));
  board.Shapes().MoveShape(*a, board.Cell(2, 3));
  EXPECT_TRUE(board.Cell(1, 2).IsEmpty());
  EXPECT_EQ(board.Cell(2, 3).GetShape(), a);
  EXPECT_NEAR(a->position().y, board.Cell(2, 3).Object().Position().y, 1e-5);
  // The move has put the first shape on (2, 3) while the second is on (2, 2), so the swap
  // exchanges these two cells, not the original ones.
  board.Shapes().SwapShapes(*a, *b);
  EXPECT_EQ(board.Cell(2, 3).GetShape(), b);
  EXPECT_EQ(board.Cell(2, 2).GetShape(), a);
  EXPECT_EQ(a->Cell(), &board.Cell(2, 2));
  EXPECT_EQ(b->Cell(), &board.Cell(2, 3));
  // Only the cells have changed: the first shape spawned is still first in the list, and the save
  // follows the same order.
  EXPECT_EQ(Registry(board.Shapes()), (std::vector<Placed>{{1, {2, 2}}, {5, {2, 3}}}));
  EXPECT_EQ(SavedBoard(*board.store), (std::vector<ShapeSaveObject>{{{2, 2}, 1}, {{2, 3}, 5}}));
}

// One merge of two equal shapes. Without a stored highest rank the key is left unwritten, as on a
// first run.
struct MergeCase {
  std::optional<int> storedHighest;
  int rank;
  std::optional<int> reported;  // the rank of "ShapeLevel:", none for no event
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, ReplacesBothShapesByTheNextRankOnTheTargetAndReportsANewHighestRank) {
  const MergeCase& c = GetParam();
  test::BoardTestScene board;
  board.Initialize(1);
  // Written after Initialize and still respected, so the merge has to compare with the value in
  // the store and not with one read at the start.
  if (c.storedHighest) board.store->SaveInt(ShapeController::SAVEKEY_HIGHEST_RANK, *c.storedHighest);
  // A bystander spawned first. It must keep its place at the head of the list while the merged
  // shape goes to the end.
  DraggableShape* other = board.Shapes().SpawnShape(0, board.Cell(3, 2));
  DraggableShape* dragged = board.Shapes().SpawnShape(c.rank, board.Cell(1, 2));
  DraggableShape* target = board.Shapes().SpawnShape(c.rank, board.Cell(2, 2));
  const Ref<SceneObject> draggedObject = dragged->Object().Self();
  DraggableShape* merged = board.Shapes().MergeShapes(*dragged, *target, board.Cell(2, 2));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Rank(), c.rank + 1);
  EXPECT_EQ(board.Cell(2, 2).GetShape(), merged);
  EXPECT_TRUE(board.Cell(1, 2).IsEmpty()) << "the dragged shape's former cell";
  ASSERT_EQ(board.Shapes().Count(), 2);
  EXPECT_EQ(board.Shapes().SpawnedShapes()[0].Get(), other);
  EXPECT_EQ(board.Shapes().SpawnedShapes()[1].Get(), merged) << "the result is appended";
  EXPECT_EQ(SavedBoard(*board.store), (std::vector<ShapeSaveObject>{{{3, 2}, 0}, {{2, 2}, c.rank + 1}}));
  const std::vector<std::string> events = board.analytics.DesignEventIds();
  if (c.reported) {
    EXPECT_EQ(events, std::vector<std::string>{"ShapeLevel:" + std::to_string(*c.reported)});
    EXPECT_EQ(board.store->LoadInt(ShapeController::SAVEKEY_HIGHEST_RANK), *c.reported);
  } else {
    EXPECT_TRUE(events.empty());
    // Without a new record the stored value stays as it was, and a missing key stays missing.
    EXPECT_EQ(board.store->LoadInt(ShapeController::SAVEKEY_HIGHEST_RANK), c.storedHighest);
  }
  board.scene.Tick();
  EXPECT_FALSE(draggedObject);
}

// The merges give ranks 3, 3, 1 and 3. Against a stored 5 that is no record; against 2 it is; with
// nothing stored rank 1 counts; and equalling a stored 3 is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, Merge,
                         ::testing::Values(MergeCase{5, 2, std::nullopt}, MergeCase{2, 2, 3},
                                           MergeCase{std::nullopt, 0, 1}, MergeCase{3, 2, std::nullopt}));

TEST(ShapeController, AGoldenShapeIsSavedApartAndRestoredAsTheSpawnersCurrentOne) {
  test::TempFolder saves;
  {
    test::BoardTestScene first({}, saves.Path());
    first.Initialize(1);
    first.Shapes().SpawnShape(1, first.Cell(1, 2));
    GoldenShape* golden = first.Shapes().SpawnGoldenShape(first.Cell(2, 2));
    ASSERT_NE(golden, nullptr);
    EXPECT_EQ(first.Cell(2, 2).GetShape(), golden);
    // The golden shape is on the board but not among the ordinary saved shapes. Its own key holds
    // just the cell, since it has no rank.
    EXPECT_EQ(SavedBoard(*first.store), (std::vector<ShapeSaveObject>{{{1, 2}, 1}}));
    EXPECT_EQ(first.store->LoadArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES),
              (std::vector<GoldenShapeSaveObject>{{{2, 2}}}));
  }
  test::BoardTestScene next({}, saves.Path());
  std::vector<GoldenShape*> loaded;
  // The event is raised while Initialize loads the board, so the listener has to be in place
  // before that call.
  Connection listening = next.controller->ShapeController->GoldenShapeLoaded.Subscribe(
      [&](GoldenShape& shape) { loaded.push_back(&shape); });
  next.Initialize(1);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(next.Cell(2, 2).GetShape(), loaded[0]);
  // The count includes the golden shape beside the ordinary one.
  EXPECT_EQ(next.Shapes().Count(), 2);
}

TEST(ShapeController, WithoutSavedShapesStoredGoldenShapesAreIgnored) {
  test::BoardTestScene board;
  // Only the golden key is written. Without the key for ordinary shapes the board counts as new,
  // and this record is not restored.
  board.store->SaveArray<GoldenShapeSaveType>(ShapeController::SAVEKEY_GOLDEN_SHAPES,
                                              std::vector<GoldenShapeSaveObject>{{{2, 2}}});
  board.Initialize(1);
  EXPECT_EQ(board.Shapes().Count(), 0);
}

TEST(ShapeController, SavedShapesThatCannotBePlacedAreSkippedWithoutLosingTheRest) {
  test::BoardTestScene board;
  // The first record is placed, (9, 9) has no cell, and the second record for (2, 2) finds it
  // taken, so the earlier one wins. Rank 40 is turned down while the array is read, which is why
  // "skipped" is counted twice and not three times.
  board.store->SaveArray<ShapeSaveType>(
      ShapeController::SAVEKEY_SHAPES,
      std::vector<ShapeSaveObject>{{{2, 2}, 1}, {{9, 9}, 0}, {{2, 2}, 4}, {{1, 2}, 40}, {{3, 2}, 2}});
  log::Capture capture;
  board.Initialize(1);
  EXPECT_EQ(Registry(board.Shapes()), (std::vector<Placed>{{1, {2, 2}}, {2, {3, 2}}}));
  EXPECT_EQ(capture.Count("skipped"), 2u);
  // A rank no settings have is damage: the raw array is kept aside, the other records still load.
  EXPECT_TRUE(capture.Contains("\"savedShapes\" holds the rank 40, outside 0 to"));
}

TEST(ShapeController, ASpawnedShapeCarriesItsRanksEarning) {
  test::BoardTestScene board;
  board.settings.WaveSettings.ShapeSettings.BaseEarning.start = 10;
  board.settings.WaveSettings.ShapeSettings.EarningMultiplier.start = 2.5f;
  board.Initialize(2);
  // The powers of 2.5 are 1, 2.5, 6.25 and 15.625. Cut to 1, 2, 6 and 15 and multiplied by 10 they
  // give these earnings.
  const std::vector<std::pair<Vec2, int32_t>> expected{{{1, 2}, 10}, {{2, 2}, 20}, {{3, 2}, 60}, {{2, 3}, 150}};
  for (int rank = 0; rank < 4; ++rank) {
    DraggableShape* shape = board.Shapes().SpawnShape(rank, *board.Grid().GetCell(expected[rank].first));
    EXPECT_EQ(shape->Earning(), expected[rank].second) << "rank " << rank;
  }
}

// The order of the steps shows at rank 1: cutting 2.5 to 2 first gives 20, while multiplying first
// would give 25.
TEST(Earning, TruncatesThePowerBeforeMultiplyingAndSaturates) {
  EXPECT_EQ(ShapeEarning(10, 2.5f, 0), 10);
  EXPECT_EQ(ShapeEarning(10, 2.5f, 1), 20);
  EXPECT_EQ(ShapeEarning(10, 2.5f, 2), 60);
  EXPECT_EQ(ShapeEarning(10, 2.5f, 3), 150);
  // 2.5^11 is about 23841.86, so the fraction is still dropped before the multiplication at high
  // ranks.
  EXPECT_EQ(ShapeEarning(4, 2.5f, 11), 4 * 23841);
  // 4^20 is about 1.1 * 10^12 even before the factor of 1000, far above what an int32_t holds, and
  // the result must stop at the maximum instead of wrapping round.
  EXPECT_EQ(ShapeEarning(1000, 4.f, 20), INT32_MAX) << "beyond the 32-bit range it saturates";
  EXPECT_EQ(ShapeEarning(3, 1.f, 7), 3);
}

}  // namespace
}  // namespace gf
