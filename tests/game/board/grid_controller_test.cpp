/*
 * Each test builds its own board scene, starts it at a given wave and asks the grid for cells by
 * world point, by grid position or by emptiness. The wave passed to Initialize decides which cells
 * are open; at wave 1 these are (1, 2), (2, 2) and (3, 2). Several results depend on the order of
 * GridCells(), in which (2, 2) comes before (1, 2), so reordering that list changes what the tests
 * expect. Shapes enter through the shape controller, and the cells are then read back to see
 * whether they noticed.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/tween/tween_animation.h"
#include "game/board/board_test_scene.h"

namespace gf {
namespace {

// The world position of the cell at grid position (x, y), plus an offset.
Vec3 Near(test::BoardTestScene& board, int x, int y, Vec3 offset) {
  return board.Cell(x, y).Object().Position() + offset;
}

TEST(GridController, GetCellWorldTakesPointsStrictlyWithinOneUnitAndTheFirstCellInListOrder) {
  test::BoardTestScene board;
  board.Initialize(1);
  GridController& grid = board.Grid();
  // Below the bottom row nothing else is near: 1.0 away is outside, 0.99 inside, in 3D too.
  EXPECT_EQ(grid.GetCellWorld(Near(board, 2, 0, {0, -1.0f, 0})), nullptr);
  EXPECT_EQ(grid.GetCellWorld(Near(board, 2, 0, {0, -0.99f, 0})), &board.Cell(2, 0));
  EXPECT_EQ(grid.GetCellWorld(Near(board, 2, 0, {0, 0, 1.0f})), nullptr) << "the distance is taken in 3D";
  // Half a unit down and half a unit deep is about 0.71 units away in 3D, so the cell is found.
  EXPECT_EQ(grid.GetCellWorld(Near(board, 2, 0, {0, -0.5f, 0.5f})), &board.Cell(2, 0));
  EXPECT_FALSE(board.Cell(2, 0).IsUnlocked()) << "a locked cell is still found; callers test IsUnlocked";

  // (2, 2) comes before (2, 3) in the list: it wins a point that is nearer (2, 3).
  const float spacing = grid.cellSpacingUnits.y;
  const Vec3 point = Near(board, 2, 2, {0, 0.9f, 0});
  // Keeps the case meaningful: the point must be nearer (2, 3) than (2, 2), which holds only while
  // the vertical spacing is below 1.8.
  ASSERT_LT(spacing - 0.9f, 0.9f);
  EXPECT_EQ(grid.GetCellWorld(point), &board.Cell(2, 2));
  // If (2, 3) were missing from the list its index would stay 0, and the strict comparison below
  // would fail.
  size_t indexOf22 = 0, indexOf23 = 0;
  for (size_t i = 0; i < grid.GridCells().size(); ++i) {
    if (grid.GridCells()[i].Get() == &board.Cell(2, 2)) indexOf22 = i;
    if (grid.GridCells()[i].Get() == &board.Cell(2, 3)) indexOf23 = i;
  }
  EXPECT_LT(indexOf22, indexOf23);
}

TEST(GridController, LoadingAtWaveFiveOpensEarlierCellsQuietlyAnimatesWaveFiveAndHidesLaterOnes) {
  test::BoardTestScene board;
  board.Initialize(5);
  board.scene.Tick();
  int animated = 0;
  for (const Ref<GridCell>& cell : board.Grid().GridCells()) {
    SCOPED_TRACE("unlock wave " + std::to_string(cell->UnlockWave()));
    const bool open = cell->UnlockWave() <= 5;
    EXPECT_EQ(cell->IsUnlocked(), open);
    EXPECT_EQ(cell->Object().ActiveSelf(), open) << "a locked cell is hidden, an open one shown";
    if (!open) continue;
    const bool playing = cell->unlockAnimation->IsPlaying();
    EXPECT_EQ(playing, cell->UnlockWave() == 5);
    animated += playing;
  }
  // Exactly two cells carry unlock wave 5, so the loop cannot pass by meeting none of them.
  EXPECT_EQ(animated, 2);

  // The next wave opens its cells with the animation; cells already open stay open and quiet.
  board.Run(1);
  // The second that has passed must be enough for the wave-5 animations to end, or those cells
  // would fail the check on playing below.
  board.Grid().ProcessCells(6);
  for (const Ref<GridCell>& cell : board.Grid().GridCells()) {
    EXPECT_EQ(cell->IsUnlocked(), cell->UnlockWave() <= 6);
    if (cell->IsUnlocked()) {
      EXPECT_EQ(cell->unlockAnimation->IsPlaying(), cell->UnlockWave() == 6);
    }
  }
}

TEST(GridController, EmptyCellQueriesNeverConsiderLockedCellsAndAFullBoardHasNoSpot) {
  test::BoardTestScene board;
  board.Initialize(1);
  GridController& grid = board.Grid();
  EXPECT_TRUE(grid.HasSpotAvailable());
  EXPECT_EQ(grid.GetFirstEmptyCell(), &board.Cell(2, 2)) << "the first open cell in list order: the centre";
  std::map<GridCell*, int> drawn;
  // A fixed seed makes the draws the same on each run, so the tolerance below cannot fail by
  // chance now and then.
  Random random(7);
  for (int i = 0; i < 3000; ++i) ++drawn[grid.GetRandomEmptyCell(random)];
  ASSERT_EQ(drawn.size(), 3u) << "only the three open cells";
  for (const auto& [cell, count] : drawn) {
    EXPECT_TRUE(cell->IsUnlocked());
    // 3000 draws over three cells give 1000 each on average with a standard deviation of about 26,
    // so 120 leaves ample room.
    EXPECT_NEAR(count, 1000, 120) << "uniformly";
  }

  // (1, 2) is filled first, which is why the first entry of SpawnedShapes() is compared with that
  // cell below.
  for (Vec2 open : {Vec2{1, 2}, Vec2{2, 2}, Vec2{3, 2}}) board.Shapes().SpawnShape(0, *grid.GetCell(open));
  EXPECT_FALSE(grid.HasSpotAvailable()) << "the locked cells are empty but do not count";
  EXPECT_EQ(grid.GetFirstEmptyCell(), nullptr);
  EXPECT_EQ(grid.GetRandomEmptyCell(), nullptr);
  EXPECT_EQ(grid.GetCell({1, 2})->GetShape(), board.Shapes().SpawnedShapes()[0].Get());
  EXPECT_EQ(grid.GetCell({7, 7}), nullptr);
}

TEST(GridController, ACellWhoseShapeWasDestroyedReadsAsEmpty) {
  test::BoardTestScene board;
  board.Initialize(1);
  GridCell& cell = board.Cell(2, 2);
  Shape* shape = board.Shapes().SpawnShape(1, cell);
  ASSERT_FALSE(cell.IsEmpty());
  // With the centre taken, the next open cell in list order is (1, 2).
  EXPECT_EQ(board.Grid().GetFirstEmptyCell(), &board.Cell(1, 2));
  // Destroys the object through the scene and not through the shape controller, so nothing tells
  // the cell to let go of its shape.
  board.scene.Destroy(shape->Object());
  EXPECT_TRUE(cell.IsEmpty()) << "already in the frame of the destruction";
  EXPECT_EQ(board.Grid().GetFirstEmptyCell(), &cell);
  board.scene.Tick();
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_EQ(cell.GetShape(), nullptr);

  // A restart destroys every shape without clearing the cells one by one.
  board.Shapes().SpawnShape(0, cell);
  board.Shapes().SpawnShape(0, board.Cell(1, 2));
  board.Shapes().DestroyShapes();
  EXPECT_EQ(board.Shapes().Count(), 0);
  EXPECT_TRUE(board.Grid().HasSpotAvailable());
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_TRUE(board.Cell(1, 2).IsEmpty());
}

TEST(GridController, AddCellLaysTheCellOutOnTheSpacingAndAppendsIt) {
  test::BoardTestScene board;
  board.Initialize(1);
  GridController& grid = board.Grid();
  SceneObject& extra = board.scene.CreateObject("extra");
  GridCell& cell = extra.AddComponent<GridCell>();
  const int before = grid.CellCount();
  grid.AddCell({6, 1}, cell);
  EXPECT_EQ(grid.CellCount(), before + 1);
  EXPECT_EQ(grid.GridCells().back().Get(), &cell);
  EXPECT_EQ(cell.GridPosition(), (Vec2{6, 1}));
  // The cell becomes a child of the grid object, so its local position is the grid position times
  // the spacing, wherever the grid itself stands.
  const Vec3 local = extra.LocalPosition();
  EXPECT_NEAR(local.x, 6 * grid.cellSpacingUnits.x, 1e-5);
  EXPECT_NEAR(local.y, 1 * grid.cellSpacingUnits.y, 1e-5);
  EXPECT_EQ(extra.Parent(), &grid.Object());
  EXPECT_EQ(grid.GetCell({6, 1}), &cell);
}

}  // namespace
}  // namespace gf
