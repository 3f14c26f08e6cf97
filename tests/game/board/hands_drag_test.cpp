#include <gtest/gtest.h>

#include "engine/core/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_animator.h"
#include "game/shop/hands_scene.h"

namespace gf {
namespace {

using Board = std::vector<std::array<int, 3>>;

class HandsDrag : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(HandsDrag, ADropOnAnEmptyOpenCellMovesTheShapeWhenTheSlideEnds) {
  test::HandsScene game(folder.Path());
  game.Initialize();
  DraggableShape& shape = game.Place(0, 1, 2);
  game.sounds->Clear();

  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(3, 2));
  // Nothing has changed on the board or in the save until the 0.125-second slide ends.
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
  game.Run(0.1);
  EXPECT_EQ(game.ShapeAt(1, 2), &shape);
  EXPECT_EQ(game.SavedBoard(), (Board{{1, 2, 0}}));
  game.Run(0.05);
  EXPECT_EQ(game.ShapeAt(3, 2), &shape);
  EXPECT_TRUE(game.Cell(1, 2).IsEmpty());
  EXPECT_EQ(game.SavedBoard(), (Board{{3, 2, 0}}));
  EXPECT_EQ(shape.Object().Position().XY(), game.CellPoint(3, 2));
  EXPECT_EQ(game.sounds->CountOf("ShapeMove"), 2u) << "at pick-up and at the drop";
}

}  // namespace
}  // namespace gf
