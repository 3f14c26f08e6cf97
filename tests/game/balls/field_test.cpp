/*
 * Checks what the borders of the field and the bodies on it do to a ball: side edges, bottom edge,
 * kill line, kill trigger, overlapping shapes and the agitator. Each test spawns balls at chosen
 * places, often with gravity off so that one effect acts alone, and steps the scene. Balls can be
 * destroyed during a step, so the tests watch them through a Ref, which turns false when its ball
 * is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/balls/agitator.h"
#include "game/balls/screen_edge_collider.h"
#include "game/board/board_test_scene.h"

namespace gf {
namespace {

// The ball must carry a RigidBody on its own object; the result is dereferenced without a check.
RigidBody& BodyOf(Ball& ball) { return *ball.Object().GetComponent<RigidBody>(); }

TEST(ScreenEdges, TheSidesBounceBallsBackAndTheBottomLetsThemOut) {
  test::BoardTestScene board;
  board.Initialize(1);
  // Multiplying positions and velocities by side turns both passes into the same case: positive
  // means outward, so one limit and one sign test serve left and right.
  for (float side : {-1.f, 1.f}) {
    Ball& ball = board.SpawnBall({side * 3.8f, 7}, 3);
    BodyOf(ball).SetVelocity({side * 6, 0});
    const Ref<Ball> alive = ball.RefAs<Ball>();
    float farthest = 0;
    bool turned = false;
    for (int frame = 0; frame < 40 && alive; ++frame) {
      board.scene.Tick();
      farthest = std::max(farthest, side * alive->position().x);
      turned = turned || side * BodyOf(*alive).Velocity().x < 0;
    }
    ASSERT_TRUE(alive);
    EXPECT_TRUE(turned) << "the ball came back off the side";
    EXPECT_LE(farthest, 4.5f) << "and never crossed it";
    EXPECT_EQ(alive->Health(), 3) << "edges cost no health";
    board.scene.Destroy(alive->Object());
  }

  Ball& falling = board.SpawnBall({4.0f, -7.0f}, 3);
  const Ref<Ball> alive = falling.RefAs<Ball>();
  // The wait also ends if the ball is destroyed, and the assertion after it tells the two outcomes
  // apart. The bottom edge is at y -8, so -8.6 is clearly past it.
  ASSERT_TRUE(board.RunUntil([&] { return !alive || alive->position().y < -8.6f; }, 2));
  ASSERT_TRUE(alive) << "the kill line is lower";
  EXPECT_LT(alive->position().y, -8.6f) << "through the bottom edge";
}

// maxWidth is measured from the centre to one side, not across the field, and expectedX is the
// distance at which both sides should then stand.
struct EdgeCase {
  float maxWidth;
  float expectedX;
};

class EdgeFit : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeFit, TheSidesStandAtTheScreenOrAtMaxWidthWhicheverIsNearer) {
  test::BoardTestScene board;
  ASSERT_TRUE(board.Loaded()) << board.errors.Text();
  // A screen whose world half-width is 3 (the camera shows 6 x 16 units).
  board.controller->GameCamera->aspect = 6.f / 16.f;
  ScreenEdgeCollider& edges = *board.controller->ScreenCollider;
  // Set before Initialize, as the camera's aspect is, because the edges are read straight after it
  // with no tick between.
  edges.maxWidth = GetParam().maxWidth;
  board.Initialize(1);
  const float x = GetParam().expectedX;
  EXPECT_NEAR(edges.leftEdgeCollider->Start().x, -x, 1e-4);
  EXPECT_NEAR(edges.leftEdgeCollider->End().x, -x, 1e-4);
  EXPECT_NEAR(edges.rightEdgeCollider->Start().x, x, 1e-4);
  EXPECT_NEAR(edges.rightEdgeCollider->End().x, x, 1e-4);
  EXPECT_NEAR(edges.leftEdgeCollider->Start().y, -8, 1e-4) << "the left edge runs from the bottom";
  EXPECT_NEAR(edges.leftEdgeCollider->End().y, 8, 1e-4) << "to the top";
  EXPECT_NEAR(edges.rightEdgeCollider->Start().y, 8, 1e-4);
  // The end points are checked in order: the left edge runs upwards, the right one starts at the
  // top and the bottom one runs from left to right.
  EXPECT_NEAR(edges.bottomEdgeTrigger->Start().x, -x, 1e-4);
  EXPECT_NEAR(edges.bottomEdgeTrigger->End().x, x, 1e-4);
  EXPECT_NEAR(edges.bottomEdgeTrigger->End().y, -8, 1e-4);
  EXPECT_TRUE(edges.bottomEdgeTrigger->IsTrigger());
  EXPECT_FALSE(edges.leftEdgeCollider->IsTrigger());
}

// With a screen half-width of 3, a maxWidth of 2.5 is the nearer limit and wins, while a maxWidth
// of 4 lies off screen and gives way to 3.
INSTANTIATE_TEST_SUITE_P(Widths, EdgeFit, ::testing::Values(EdgeCase{2.5f, 2.5f}, EdgeCase{4.f, 3.f}));

TEST(KillLine, ABallBelowKillYIsGoneInThatFrameAndOneAboveStays) {
  test::BoardTestScene board;
  board.Initialize(1);
  const float killY = board.settings.KillY;
  Ball& below = board.SpawnBall({0, killY - 0.05f}, 3);
  Ball& above = board.SpawnBall({2, killY + 2.f}, 3);
  // Without gravity this ball stays 2 units above the line, so its survival does not depend on how
  // far it would fall in two ticks.
  BodyOf(above).SetGravityScale(0);
  const Ref<Ball> belowRef = below.RefAs<Ball>();
  const Ref<Ball> aboveRef = above.RefAs<Ball>();
  board.scene.Tick();  // the balls start ticking
  board.scene.Tick();
  EXPECT_FALSE(belowRef);
  EXPECT_TRUE(aboveRef);
}

TEST(KillTrigger, RemovesABallOneSecondAfterItEntersAndIgnoresOtherColliders) {
  test::BoardTestScene board;
  board.settings.KillY.start = -1000;  // only the trigger removes balls here
  board.Initialize(1);
  Ball& ball = board.SpawnBall({0, -9.2f}, 3);
  // Keeps the ball inside the trigger for the whole wait; the crate floats for the same reason.
  // The checks come at about 0.9 and 1.1 seconds after entry, on either side of the one-second
  // delay.
  BodyOf(ball).SetGravityScale(0);
  const Ref<Ball> alive = ball.RefAs<Ball>();
  // An untagged body in the same trigger is left alone.
  SceneObject& crate = board.scene.CreateObject("crate");
  crate.SetPosition({1, -9.5f});
  RigidBodyDef floating;
  floating.gravityScale = 0;
  crate.AddComponent<RigidBody>(board.physics, floating);
  crate.AddComponent<CircleCollider>(board.physics, 0.2f);
  const Ref<SceneObject> crateRef = crate.Self();

  board.scene.Tick();  // enters
  board.Run(0.9);
  EXPECT_TRUE(alive) << "it keeps moving until its second is up";
  board.Run(0.2);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(crateRef);
}

// The ball is spawned almost at the shape's centre. IgnoreOverlaps has to run before the first
// physics step, since a step with the pair still colliding would push the ball out or count a
// strike. The result, 1, is the single overlap found.
TEST(IgnoreOverlaps, ABallInsideADroppedShapePassesThroughIt) {
  test::BoardTestScene board;
  board.Initialize(1);
  test::PointsLog points(*board.controller);
  DraggableShape* shape = board.Shapes().SpawnShape(2, board.Cell(2, 2));
  Ball& inside = board.SpawnBall(shape->position().XY() + Vec2{0.05f, 0.1f}, 3);
  const Ref<Ball> alive = inside.RefAs<Ball>();
  EXPECT_EQ(shape->IgnoreOverlaps(), 1);
  EXPECT_TRUE(
      board.physics.IsIgnoringCollision(*shape->targetCollider, *inside.Object().GetComponentInChildren<Collider>()));
  const float bottom = shape->position().y - 0.6f;
  ASSERT_TRUE(board.RunUntil([&] { return alive && alive->position().y < bottom; }, 1.5));
  EXPECT_TRUE(points.entries.empty()) << "no strike on the shape it fell through";
  EXPECT_EQ(alive->Health(), 3);
  EXPECT_NEAR(alive->position().x, shape->position().x + 0.05f, 0.02f) << "not pushed out sideways";

  // The same ball dropped again from above strikes the shape: only the pair that overlapped is ignored, and a
  // new ball is not.
  Ball& fresh = board.SpawnBall(shape->position().XY() + Vec2{0, 1.5f}, 3);
  const Ref<Ball> freshRef = fresh.RefAs<Ball>();
  ASSERT_TRUE(board.RunUntil([&] { return !points.entries.empty(); }, 2));
  ASSERT_TRUE(freshRef);
  // The drop from 1.5 above costs one health point, which shows that the shape still collides with
  // other balls.
  EXPECT_EQ(freshRef->Health(), 2);
  EXPECT_EQ(points.entries.size(), 1u);
}

TEST(Agitator, PushesABodyEveryFrameWhileItsSquaredSpeedIsAtMostTheThreshold) {
  test::BoardTestScene board;
  board.Initialize(1);
  Ball& ball = board.SpawnBall({0, 6}, 3);
  RigidBody& body = BodyOf(ball);
  // With gravity off, speed above zero at the end of the first run can only come from the
  // agitator's pushes, and the velocity set later is not increased by falling.
  body.SetGravityScale(0);
  auto& agitator = *ball.Object().GetComponent<Agitator>();
  agitator.velocityThreshold = 100;  // any speed below 10 m/s counts as resting
  log::Capture capture;
  board.Run(10 * FrameTime::kTickSeconds);
  const std::string line = "[AGITATOR] Adding random velocity to " + ball.Object().Name();
  // Nine lines over ten ticks leaves one frame of slack.
  EXPECT_GE(capture.Count(line), 9u) << "once per frame";
  EXPECT_GT(body.Velocity().Length(), 0.f);

  // Drops the lines of the first run so that the count below covers the second alone. There a
  // plain speed of 4 would be under the threshold of 15 and bring pushes; the squared speed, 16,
  // is over it, so none may come.
  capture.Clear();
  body.SetVelocity({0, -4});  // 16 m^2/s^2 against a threshold of 15: moving
  agitator.velocityThreshold = 15;
  board.Run(3 * FrameTime::kTickSeconds);
  EXPECT_EQ(capture.Count(line), 0u);
}

}  // namespace
}  // namespace gf
