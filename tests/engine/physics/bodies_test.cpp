#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/log.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/polygon_collider.h"
#include "physics_test_scene.h"

namespace gf::physics_test {
namespace {

class BodiesTest : public ::testing::Test, public PhysicsTestScene {};

TEST_F(BodiesTest, ChildCollidersBelongToTheNearestBodyAbove) {
  Box("ground", {0, 0}, {10, 1});
  SceneObject& pair = scene.CreateObject("pair");
  pair.SetPosition({0, 4});
  pair.AddComponent<ContactLog>();
  // The colliders come first; the body that gathers them is added after.
  std::vector<SceneObject*> parts;
  for (float x : {-1.f, 1.f}) {
    SceneObject& part = scene.CreateObject("part", &pair);
    part.SetLocalPosition({x, 0});
    part.AddComponent<CircleCollider>(world, 0.5f);
    parts.push_back(&part);
  }
  Frames(1);
  auto& body = pair.AddComponent<RigidBody>(world);
  Frames(120);

  EXPECT_EQ(world.BodyCount(), 2);  // the ground and the pair
  for (SceneObject* part : parts) EXPECT_EQ(ColliderOf(*part).AttachedRigidBody(), &body);
  EXPECT_NEAR(body.Mass(), 2 * std::numbers::pi_v<float> * 0.25f, 1e-4f);
  // Landed level, both circles on the ground, the children carried by the parent.
  EXPECT_NEAR(pair.Position().y, 1.0f, 0.02f);
  EXPECT_NEAR(parts[0]->Position().x, -1.f, 0.02f);
  EXPECT_NEAR(parts[1]->Position().y, 1.0f, 0.02f);
  // Both contacts reach the body's object, as a ball on its child collider needs.
  EXPECT_EQ(Log(pair).collisions.size(), 2u);

  // Without the body the colliders stay where they are, each static.
  scene.Destroy(body);
  Frames(2);  // gone at the end of the first frame, static from the next step
  EXPECT_EQ(ColliderOf(*parts[0]).AttachedRigidBody(), nullptr);
  EXPECT_EQ(world.BodyCount(), 3);
  const float restingY = pair.Position().y;
  Frames(30);
  EXPECT_EQ(pair.Position().y, restingY);
}

// A wall drawn as a bar is met at its surface: a ball comes to rest the edge's radius above the line.
TEST_F(BodiesTest, AThickEdgeStopsABallAtItsSurface) {
  struct Case {
    float radius;
    float restingY;
  };
  for (const Case& c : {Case{0, 0.5f}, Case{0.13f, 0.63f}}) {
    SCOPED_TRACE(c.radius);
    PhysicsTestScene own;
    SceneObject& wall = own.scene.CreateObject("wall");
    wall.AddComponent<EdgeCollider>(own.world, Vec2{-3, 0}, Vec2{3, 0}).SetRadius(c.radius);
    SceneObject& ball = own.Ball("ball", {0, 2});
    own.Frames(120);
    EXPECT_NEAR(ball.Position().y, c.restingY, 0.02f);
  }
}

TEST_F(BodiesTest, RescalingAnObjectRescalesItsShape) {
  Box("ground", {0, 0}, {10, 1});
  SceneObject& ball = scene.CreateObject("ball");
  ball.SetPosition({0, 2});
  ball.AddComponent<RigidBody>(world);
  SceneObject& shell = scene.CreateObject("shell", &ball);  // the collider sits on a child, as on a ball
  auto& circle = shell.AddComponent<CircleCollider>(world, 0.5f);
  Frames(90);
  ASSERT_NEAR(ball.Position().y, 1.0f, 0.02f);

  ball.SetLocalScale({0.5f, 0.5f, 1});
  Frames(90);
  ASSERT_TRUE(circle.WorldBounds());
  EXPECT_NEAR(circle.WorldBounds()->Width(), 0.5f, 1e-4f);
  EXPECT_NEAR(ball.Position().y, 0.75f, 0.02f);  // fell onto the ground at its new size
  EXPECT_NEAR(circle.AttachedRigidBody()->Mass(), std::numbers::pi_v<float> * 0.0625f, 1e-4f);
}

TEST_F(BodiesTest, ShrinkingInsideATriggerDoesNotEnterItAgain) {
  SceneObject& zone = Box("zone", {0, 0}, {4, 4}, /*trigger=*/true);
  SceneObject& ball = Ball("ball", {0, 0});
  Body(ball).SetGravityScale(0);
  Frames(2);
  ball.SetLocalScale({0.6f, 0.6f, 1});
  Frames(2);
  ball.SetLocalScale({0.3f, 0.3f, 1});
  Frames(2);
  EXPECT_EQ(Log(zone).entered.size(), 1u);
  EXPECT_TRUE(Log(zone).exited.empty());
}

TEST_F(BodiesTest, ObjectsMovedByCodeTeleportTheirBodies) {
  SceneObject& ground = Box("ground", {0, 0}, {2, 1});
  SceneObject& ball = Ball("ball", {0, 1.5f}, 0.3f);
  Frames(120);
  ASSERT_FALSE(Body(ball).IsAwake());

  // A static obstacle moved away: what slept on it wakes and falls.
  ground.SetPosition({5, 0});
  Frames(30);
  EXPECT_LT(ball.Position().y, 0.f);

  // A falling body moved by code keeps its velocity from the new place.
  const Vec2 velocity = Body(ball).Velocity();
  ASSERT_LT(velocity.y, -1.f);
  ball.SetPosition({5, 3});
  Frames(1);
  EXPECT_NEAR(ball.Position().x, 5, 1e-4f);
  EXPECT_NEAR(ball.Position().y, 3 + Body(ball).Velocity().y / 60, 1e-3f);
  EXPECT_LT(Body(ball).Velocity().y, velocity.y);

  // A kinematic body follows its velocity and writes it back.
  SceneObject& mover = scene.CreateObject("mover");
  RigidBodyDef kinematic;
  kinematic.type = BodyType::Kinematic;
  kinematic.velocity = {1, 0};
  mover.AddComponent<RigidBody>(world, kinematic);
  mover.AddComponent<BoxCollider>(world);
  Frames(60);
  EXPECT_NEAR(mover.Position().x, 1, 1e-3f);
}

TEST_F(BodiesTest, PausedOrManualWorldsStandStill) {
  SceneObject& ball = Ball("ball", {0, 10});
  Frames(1);
  float y = ball.Position().y;

  scene.SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(ball.Position().y, y);
  scene.SetTimeScale(1);

  world.SetAutoSimulation(false);
  Frames(10);
  EXPECT_EQ(ball.Position().y, y);
  world.Simulate(1.f / 60);
  EXPECT_LT(ball.Position().y, y);
  y = ball.Position().y;

  // Double speed takes two steps a frame.
  world.SetAutoSimulation(true);
  scene.SetTimeScale(2);
  const float before = Body(ball).Velocity().y;
  Frames(1);
  EXPECT_NEAR(Body(ball).Velocity().y - before, 2 * -9.81f / 60, 1e-3f);
}

TEST_F(BodiesTest, DegenerateShapesAreLoggedAndLeftOutInsteadOfAborting) {
  log::Capture capture;
  SceneObject& flat = scene.CreateObject("flat");
  auto& polygon = flat.AddComponent<PolygonCollider>(world, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  SceneObject& ball = Ball("ball", {0, 3});
  ball.SetLocalScale({0, 0, 1});
  Frames(2);
  EXPECT_FALSE(polygon.HasShape());
  EXPECT_FALSE(ColliderOf(ball).HasShape());
  EXPECT_EQ(capture.Count("too small or degenerate"), 2u);

  polygon.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});  // notched: its hull is taken
  ball.SetLocalScale({1, 1, 1});
  Frames(1);
  EXPECT_TRUE(polygon.HasShape());
  EXPECT_TRUE(polygon.OverlapPoint({1, 1.5f}));  // in the notch
  EXPECT_TRUE(ColliderOf(ball).HasShape());
}

}  // namespace
}  // namespace gf::physics_test
