#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace gf::physics_test {
namespace {

class ContactEventsTest : public ::testing::Test, public PhysicsTestScene {};

TEST_F(ContactEventsTest, BallLandingOnABoxReportsOneCollisionToEachSide) {
  SceneObject& ground = Box("ground", {0, 0}, {10, 1});
  SceneObject& ball = Ball("ball", {0, 3});
  Frames(180);  // lands after about 0.6 s and then rests: a persisting contact does not report again

  ASSERT_EQ(Log(ball).collisions.size(), 1u);
  ASSERT_EQ(Log(ground).collisions.size(), 1u);
  EXPECT_NEAR(ball.Position().y, 1.0f, 0.02f);

  const Collision& seenByBall = Log(ball).collisions[0];
  EXPECT_EQ(seenByBall.collider, &ColliderOf(ground));
  EXPECT_EQ(seenByBall.otherCollider, &ColliderOf(ball));
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.otherRigidbody, &Body(ball));
  EXPECT_NEAR(seenByBall.normal.x, 0, 1e-4f);
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-4f);
  EXPECT_GT(seenByBall.relativeVelocity.y, 4.f);  // about 6.9 m/s after falling 2.5 m
  ASSERT_GE(seenByBall.pointCount, 1);
  EXPECT_NEAR(seenByBall.points[0].y, 0.5f, 0.05f);

  const Collision& seenByGround = Log(ground).collisions[0];
  EXPECT_EQ(seenByGround.collider, &ColliderOf(ball));
  EXPECT_EQ(seenByGround.otherCollider, &ColliderOf(ground));
  EXPECT_EQ(seenByGround.rigidbody, &Body(ball));
  EXPECT_NEAR(seenByGround.normal.y, -1, 1e-4f);
  EXPECT_FLOAT_EQ(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y);
}

TEST_F(ContactEventsTest, BouncinessDecidesHowMuchSpeedComesBack) {
  struct Case {
    float bounciness;
    float minRatio;
    float maxRatio;
  };
  for (const Case& c : {Case{0.6f, 0.5f, 0.7f}, Case{0.f, 0.f, 0.05f}}) {
    SCOPED_TRACE(c.bounciness);
    PhysicsTestScene fresh;
    fresh.Box("ground", {0, 0}, {10, 1});
    SceneObject& ball = fresh.Ball("ball", {0, 3}, 0.5f, c.bounciness);
    float impactSpeed = 0;
    Log(ball).onCollision = [&](const Collision& collision) { impactSpeed = collision.relativeVelocity.y; };
    while (impactSpeed == 0 && fresh.scene.Time().frameCount < 120) fresh.Frames(1);
    ASSERT_GT(impactSpeed, 4.f);
    fresh.Frames(1);
    const float reboundRatio = Body(ball).Velocity().y / impactSpeed;
    EXPECT_GE(reboundRatio, c.minRatio);
    EXPECT_LE(reboundRatio, c.maxRatio);
  }
}

TEST_F(ContactEventsTest, TriggerReportsEnterAndExitOnceToBothSidesAndDoesNotPush) {
  SceneObject& zone = Box("zone", {0, 0}, {4, 1}, /*trigger=*/true);
  SceneObject& ball = Ball("ball", {0, 2}, 0.25f);
  Frames(90);

  EXPECT_LT(ball.Position().y, -2.f);  // fell straight through
  EXPECT_EQ(Log(ball).entered, std::vector<std::string>{"zone"});
  EXPECT_EQ(Log(ball).exited, std::vector<std::string>{"zone"});
  EXPECT_EQ(Log(zone).entered, std::vector<std::string>{"ball"});
  EXPECT_EQ(Log(zone).exited, std::vector<std::string>{"ball"});
  EXPECT_TRUE(Log(ball).collisions.empty());
  EXPECT_TRUE(Log(zone).collisions.empty());
}

TEST_F(ContactEventsTest, HandlerMayDestroyItsObjectAndCreateABodyAndLaterContactsOfTheDeadAreSkipped) {
  // The ball lands exactly on the seam of two boxes: both contacts begin in the same step.
  SceneObject& left = Box("left", {-1, 0}, {2, 1});
  SceneObject& right = Box("right", {1, 0}, {2, 1});
  SceneObject& ball = Ball("ball", {0, 3});
  SceneObject* spawned = nullptr;
  Log(ball).onCollision = [&](const Collision&) {
    scene.Destroy(ball);
    spawned = &Ball("spawned", {1, 3});  // a body created while contacts are being delivered
  };
  Frames(120);

  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(scene.FindByName("ball"), nullptr);
  EXPECT_EQ(Log(*spawned).collisions.size(), 1u);
  // One box heard the ball and the other heard only the spawned ball: the dead ball's second contact of the
  // same step was delivered to neither side.
  EXPECT_EQ(Log(left).collisions.size() + Log(right).collisions.size(), 2u);
  EXPECT_EQ(world.BodyCount(), 3);  // two boxes and the spawned ball
  EXPECT_NEAR(spawned->Position().y, 1.0f, 0.02f);
}

// A handler that steps the world is itself inside a delivery: what that step finds is delivered once, by the
// delivery already running, before the frame ends.
TEST_F(ContactEventsTest, HandlerMayStepTheWorldAndItsContactsArriveOnceInTheSameFrame) {
  Box("ground", {0, 0}, {10, 1});
  SceneObject& ball = Ball("ball", {0, 3});
  SceneObject* zone = nullptr;
  Log(ball).onCollision = [&](const Collision&) {
    if (zone) return;
    zone = &Box("zone", ball.Position().XY(), {3, 3}, /*trigger=*/true);
    world.Simulate(1.f / 60);
  };
  for (int frame = 0; frame < 120 && !zone; ++frame) Frames(1);

  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(Log(*zone).entered, std::vector<std::string>{"ball"});
  EXPECT_EQ(Log(ball).entered, std::vector<std::string>{"zone"});
  EXPECT_EQ(Log(ball).collisions.size(), 1u);
}

TEST_F(ContactEventsTest, IgnoredPairsPassThroughEachOther) {
  // Spawned inside the box, then ignored before any step.
  SceneObject& box = Box("box", {0, 0}, {4, 1});
  SceneObject& inside = Ball("inside", {0, 0.2f}, 0.3f);
  world.IgnoreCollision(ColliderOf(inside), ColliderOf(box));
  EXPECT_TRUE(world.IsIgnoringCollision(ColliderOf(box), ColliderOf(inside)));
  Frames(60);
  EXPECT_LT(inside.Position().y, -2.f);
  EXPECT_TRUE(Log(inside).collisions.empty());
  EXPECT_TRUE(Log(box).collisions.empty());
}

TEST_F(ContactEventsTest, APairStaysIgnoredWhenAnotherIgnoredPairLosesACollider) {
  SceneObject& box = Box("box", {0, 0}, {6, 1});
  SceneObject& doomed = Ball("doomed", {-2, 0.2f}, 0.3f);
  SceneObject& kept = Ball("kept", {2, 0.2f}, 0.3f);
  world.IgnoreCollision(ColliderOf(doomed), ColliderOf(box));
  world.IgnoreCollision(ColliderOf(kept), ColliderOf(box));
  scene.Destroy(doomed);
  Frames(60);
  EXPECT_LT(kept.Position().y, -2.f);
  EXPECT_TRUE(Log(kept).collisions.empty());
}

TEST_F(ContactEventsTest, IgnoringAPairThatTouchesNowReleasesIt) {
  SceneObject& box = Box("box", {0, 0}, {4, 1});
  SceneObject& resting = Ball("resting", {0, 1.5f}, 0.3f);
  Frames(120);
  ASSERT_EQ(Log(resting).collisions.size(), 1u);
  ASSERT_NEAR(resting.Position().y, 0.8f, 0.02f);
  ASSERT_FALSE(Body(resting).IsAwake());  // asleep on the box: ignoring must wake it

  world.IgnoreCollision(ColliderOf(resting), ColliderOf(box));
  Frames(60);
  EXPECT_LT(resting.Position().y, -2.f);
  EXPECT_EQ(Log(resting).collisions.size(), 1u);
}

TEST_F(ContactEventsTest, IgnoringSurvivesDisablingAndCanBeUndone) {
  SceneObject& box = Box("box", {0, 0}, {4, 1});
  SceneObject& ball = Ball("ball", {0, 0.2f}, 0.3f);
  Collider& boxCollider = ColliderOf(box);
  world.IgnoreCollision(ColliderOf(ball), boxCollider);
  boxCollider.SetEnabled(false);  // a dragged shape is disabled and enabled again
  Frames(1);
  boxCollider.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(Log(ball).collisions.empty());

  world.IgnoreCollision(ColliderOf(ball), boxCollider, false);
  Frames(1);
  EXPECT_EQ(Log(ball).collisions.size(), 1u);  // overlapping again: the contact begins
}

TEST_F(ContactEventsTest, DeactivatedObjectsBodyNoLongerCollidesAndWhatRestedOnItFalls) {
  SceneObject& box = Box("box", {0, 0}, {4, 1});
  SceneObject& ball = Ball("ball", {0, 1.5f}, 0.3f);
  Frames(120);
  ASSERT_FALSE(Body(ball).IsAwake());

  box.SetActive(false);
  Frames(60);
  EXPECT_LT(ball.Position().y, -2.f);
  EXPECT_EQ(Log(ball).collisions.size(), 1u);

  // An inactive dynamic body stays where it is, and resumes from there.
  ball.SetActive(false);
  const float frozenAt = ball.Position().y;
  Frames(30);
  EXPECT_EQ(ball.Position().y, frozenAt);
  ball.SetActive(true);
  Frames(5);
  EXPECT_LT(ball.Position().y, frozenAt);
}

TEST_F(ContactEventsTest, DisablingAColliderInsideATriggerReportsTheExit) {
  SceneObject& zone = Box("zone", {0, 0}, {4, 4}, /*trigger=*/true);
  SceneObject& ball = Ball("ball", {0, 0}, 0.3f);
  Body(ball).SetGravityScale(0);
  Frames(2);
  ASSERT_EQ(Log(zone).entered.size(), 1u);

  ColliderOf(ball).SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Log(zone).exited, std::vector<std::string>{"ball"});
  EXPECT_EQ(Log(ball).exited, std::vector<std::string>{"zone"});  // the ball's other components still hear it
}

// Components that lack a callback are passed by once they are known to; the ones that have it keep hearing
// every contact, whatever the others lack, and also after a component before them has gone.
TEST_F(ContactEventsTest, ContactsReachEveryComponentWithTheCallbackAfterOthersAreKnownToLackIt) {
  struct EntersOnly : Component {
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.Object().Name()); }
  };
  // The ledge's own ContactLog follows a component without callbacks and its collider.
  SceneObject& ledge = scene.CreateObject("ledge");
  Component& quiet = ledge.AddComponent<Component>();
  ledge.AddComponent<BoxCollider>(world, Vec2{4, 1});
  ledge.AddComponent<ContactLog>();
  Box("zone", {0, -4}, {4, 1}, /*trigger=*/true);
  SceneObject& ball = Ball("ball", {0, 3}, 0.3f);
  EntersOnly& entersOnly = ball.AddComponent<EntersOnly>();
  Frames(90);
  ASSERT_EQ(Log(ledge).collisions.size(), 1u);
  ASSERT_EQ(Log(ball).collisions.size(), 1u);  // and EntersOnly has been offered the collision it lacks

  // The component in front goes: the log moves to the place of one that lacked the callback.
  scene.Destroy(quiet);
  Frames(1);
  Ball("second", {1.5f, 3}, 0.3f);
  Frames(90);
  EXPECT_EQ(Log(ledge).collisions.size(), 2u);

  // Lacking collisions, EntersOnly still hears the trigger the ball falls into once the ledge is gone.
  scene.Destroy(ledge);
  Frames(90);
  EXPECT_EQ(entersOnly.entered, std::vector<std::string>{"zone"});
  EXPECT_EQ(Log(ball).entered, std::vector<std::string>{"zone"});
}

}  // namespace
}  // namespace gf::physics_test
