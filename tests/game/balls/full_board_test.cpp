#include <gtest/gtest.h>

#include <random>

#include "game/board/board_test_scene.h"

namespace gf {
namespace {

// Every cell open with a shape of every rank in turn, and balls that do not break: nothing on the board may hold a
// ball for good. The balls bounce off the shapes and the sides and leave through the bottom.
TEST(FullBoard, BallsBounceAcrossTheBoardAndNoneStaysStuck) {
  test::BoardTestScene board;
  board.Initialize(100);
  int rank = 0;
  for (const Ref<GridCell>& cell : board.Grid().GridCells()) board.Shapes().SpawnShape(rank++ % 12, *cell);
  test::PointsLog points(*board.controller);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-4.2f, 4.2f);
  std::vector<Ref<Ball>> balls;
  for (int i = 0; i < 40; ++i) balls.push_back(board.SpawnBall({x(random), 6.5f}, 1000).RefAs<Ball>());

  const auto inField = [&] {
    int count = 0;
    for (const Ref<Ball>& ball : balls) count += ball && ball->position().y > -8.f;
    return count;
  };
  ASSERT_TRUE(board.RunUntil([&] { return inField() == 0; }, 60)) << inField() << " balls still on the board";
  EXPECT_GT(points.entries.size(), 40u) << "each ball struck shapes on its way down";
  int bounces = 0;
  for (const Ref<Ball>& ball : balls)
    if (ball) bounces = std::max(bounces, 1000 - ball->Health());
  EXPECT_GE(bounces, 3) << "a lively bounce carries a ball from shape to shape";
}

}  // namespace
}  // namespace gf
