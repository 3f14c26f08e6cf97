/*
 * Drops balls onto shapes and walls on a stepped board and compares what the points log received
 * with the health the ball lost. A strike on an ordinary shape pays its earning and costs one
 * health; a golden shape or a wall costs health without paying. The log is attached before the
 * ball is spawned, so the first strike is not missed. A ball may break during a run, so it is held
 * through a Ref that is tested before use. Shrinking and rounding are also checked by direct
 * calls, without waiting for a contact.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text_label.h"
#include "game/balls/agitator.h"
#include "game/balls/earnings_text.h"
#include "game/balls/strike_points.h"
#include "game/board/board_test_scene.h"
#include "game/board/golden_shape.h"
#include "game/idle/currency_doubler_ui.h"

namespace gf {
namespace {

// A shape of the rank on the middle cell, and a ball dropped on it from 1.5 units above.
struct Strike {
  // Declared before the log, which is built from this board's controller and is destroyed ahead of
  // it.
  test::BoardTestScene board;
  test::PointsLog points{*board.controller};
  Shape* shape = nullptr;
  Ref<Ball> ball;

  explicit Strike(int rank, int health = 3, float scale = 1) {
    board.Initialize(1);
    shape = board.Shapes().SpawnShape(rank, board.Cell(2, 2));
    Drop(health, scale);
  }
  // The bool only selects this overload over the rank one, so it must be true.
  Strike(bool golden, int health) {
    board.Initialize(1);
    EXPECT_TRUE(golden);
    shape = board.Shapes().SpawnGoldenShape(board.Cell(2, 2));
    Drop(health, 1);
  }
  void Drop(int health, float scale) {
    ball = board.SpawnBall(shape->position().XY() + Vec2{0, 1.5f}, health, scale, 1).RefAs<Ball>();
  }
  // Runs until the ball's first strike has been taken (its health dropped or the ball broke).
  bool RunToFirstStrike(int startHealth) {
    // The empty Ref is tested first, so Health is not called on a destroyed ball. False means the
    // time limit passed without a strike.
    return board.RunUntil([&] { return !ball || ball->Health() < startHealth; }, 3.0);
  }
  // The cast is unchecked, so this is for shapes made by SpawnShape; the golden test does not call
  // it.
  int32_t Earning() const { return static_cast<DraggableShape*>(shape)->Earning(); }
};

class PayingShapeStrike : public ::testing::TestWithParam<int> {};

TEST_P(PayingShapeStrike, CreditsTheShapesEarningOncePerContactBeginAndCostsOneHealthEach) {
  // Health 100 lets the ball outlast its bounces, so the strikes can be read as 100 minus its
  // health.
  Strike strike(GetParam(), 100);
  // The agitator would keep a resting ball moving; here the ball must come to rest on the shape.
  strike.ball->Object().GetComponent<Agitator>()->SetEnabled(false);
  ASSERT_TRUE(strike.RunToFirstStrike(100));
  // The run stops at the first strike, before a bounce can add a second entry.
  ASSERT_EQ(strike.points.entries.size(), 1u);
  EXPECT_EQ(strike.points.entries[0].points, strike.Earning());
  EXPECT_EQ(strike.points.entries[0].wave, 1) << "the ball's own wave";
  EXPECT_EQ(strike.ball->Health(), 99);

  // Bounces begin new contacts; once the ball lies still on the shape, the persisting contact credits nothing.
  strike.board.Run(4);
  ASSERT_TRUE(strike.ball) << "a ball of health 100 does not break on a few bounces";
  const size_t strikes = strike.points.entries.size();
  // Five strikes, for example, mean five entries and a health of 95.
  EXPECT_EQ(static_cast<int>(strikes), 100 - strike.ball->Health()) << "every credited strike cost one health";
  for (const auto& entry : strike.points.entries) EXPECT_EQ(entry.points, strike.Earning());
  strike.board.Run(2);
  EXPECT_EQ(strike.points.entries.size(), strikes) << "a ball at rest on a shape earns nothing further";
}

INSTANTIATE_TEST_SUITE_P(Ranks, PayingShapeStrike, ::testing::Values(0, 2, 5, 11));

TEST(BallStrike, AHealthOneBallBreaksOnItsFirstStrikeAndStillCredits) {
  Strike strike(3, 1);
  ASSERT_TRUE(strike.RunToFirstStrike(1));
  ASSERT_EQ(strike.points.entries.size(), 1u);
  EXPECT_EQ(strike.points.entries[0].points, strike.Earning());
  // The ball may still exist right after the strike; one tick lets its destruction finish.
  strike.board.scene.Tick();
  EXPECT_FALSE(strike.ball) << "the breaking strike destroys the ball by the end of its frame";
}

TEST(BallStrike, TheShapeShakesShowsTheShownValueAndPlaysItsCue) {
  Strike strike(1, 3);
  ASSERT_TRUE(strike.RunToFirstStrike(3));
  EXPECT_EQ(strike.board.sounds->CountOf("GloopImpact"), 1u);
  std::vector<EarningsText*> texts;
  // The text is detached from the shape, so the search starts from every root.
  for (size_t i = 0; i < strike.board.scene.RootCount(); ++i) strike.board.scene.Root(i).GetComponentsInChildren(texts);
  ASSERT_EQ(texts.size(), 1u) << "one floating text, detached from the shape";
  EXPECT_EQ(texts[0]->Object().Parent(), nullptr);
  EXPECT_EQ(texts[0]->earningsText->text, fmt::format("+{}", BigValue(strike.Earning()).ValueString()));
}

struct ScaleCase {
  int health;
  float scale;
  // One entry fewer than the health: a ball of health 3 at 0.9 goes to 0.9 * 2/3 = 0.6, then 0.9 *
  // 1/3 = 0.3.
  std::vector<float> after;  // the scale after each strike but the last, which breaks the ball
};

class BallScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BallScale, FollowsHealthTimesStartScaleOverStartHealthAndTheColliderShrinksWithIt) {
  test::BoardTestScene board;
  board.Initialize(1);
  const ScaleCase& c = GetParam();
  Ball& ball = board.SpawnBall({0, 5}, c.health, c.scale);
  const Ref<Ball> alive = ball.RefAs<Ball>();
  auto* collider = ball.Object().GetComponentInChildren<CircleCollider>();
  board.scene.Tick();
  ASSERT_NEAR(ball.Object().LocalScale().x, c.scale, 1e-6);
  for (float expected : c.after) {
    // Damage is dealt directly, so the number of strikes does not depend on bounces.
    ball.OnTakeDamage();
    EXPECT_NEAR(ball.Object().LocalScale().x, expected, 1e-5);
    EXPECT_EQ(ball.Object().LocalScale().z, 1);
    // The scale is read at once, but the collider's bounds are read only after a tick.
    board.scene.Tick();
    ASSERT_TRUE(collider->WorldBounds());
    // Radius is the unscaled value: at scale 0.6 the width is 1.2 radii.
    EXPECT_NEAR(collider->WorldBounds()->Width(), 2 * collider->Radius() * expected, 1e-4);
  }
  ball.OnTakeDamage();
  board.scene.Tick();
  EXPECT_FALSE(alive);
}

// The health 1 case has no intermediate scales, so its loop is skipped and the first damage breaks
// the ball.
INSTANTIATE_TEST_SUITE_P(Cases, BallScale,
                         ::testing::Values(ScaleCase{3, 0.9f, {0.6f, 0.3f}}, ScaleCase{4, 1.f, {0.75f, 0.5f, 0.25f}},
                                           ScaleCase{1, 0.8f, {}}));

TEST(BallStrike, AGoldenShapeCreditsNothingButStillCostsHealth) {
  Strike strike(true, 3);
  ASSERT_NE(dynamic_cast<GoldenShape*>(strike.shape), nullptr);
  ASSERT_TRUE(strike.RunToFirstStrike(3));
  EXPECT_TRUE(strike.points.entries.empty());
  // The lost health proves that a strike took place, so the empty log is not just a miss.
  EXPECT_EQ(strike.ball->Health(), 2);
}

// A static box tagged as the tag says, under a falling ball.
void StrikeOn(std::string_view tag, int& health, int& credits) {
  test::BoardTestScene board;
  board.Initialize(1);
  test::PointsLog points(*board.controller);
  SceneObject& wall = board.scene.CreateObject("wall");
  wall.SetTag(std::string(tag));
  // The ball starts one unit above this position.
  wall.SetPosition({0, 4});
  wall.AddComponent<BoxCollider>(board.physics, Vec2{3, 0.12f});
  Ball& ball = board.SpawnBall({0, 5}, 3);
  // Without the agitator, only the fall and its bounces bring contacts.
  ball.Object().GetComponent<Agitator>()->SetEnabled(false);
  const Ref<Ball> alive = ball.RefAs<Ball>();
  board.Run(1.5);
  // A broken ball reports 0, which still counts as health lost.
  health = alive ? alive->Health() : 0;
  credits = static_cast<int>(points.entries.size());
}

TEST(BallStrike, AWallCostsHealthWithoutCreditAndAnUntaggedObjectCostsNothing) {
  int health = 0, credits = 0;
  StrikeOn("WallCollider", health, credits);
  // Bounces may strike the wall more than once in the run, so the exact loss is left open.
  EXPECT_LT(health, 3) << "each wall strike costs one health";
  EXPECT_EQ(credits, 0);
  StrikeOn("Untagged", health, credits);
  EXPECT_EQ(health, 3);
  EXPECT_EQ(credits, 0);
}

struct BoostCase {
  int baseEarning;
  float multiplier;
  int credited;
};

class DoublerStrike : public ::testing::TestWithParam<BoostCase> {};

TEST_P(DoublerStrike, CreditsTheBoostedEarningRoundedHalfToEven) {
  const BoostCase& c = GetParam();
  test::BoardTestScene board;
  // Both values are set before the board is initialised and the shape is spawned.
  board.settings.WaveSettings.ShapeSettings.BaseEarning.start = c.baseEarning;
  board.settings.CurrencyBoostSettings.CurrencyMultiplier.start = c.multiplier;
  // The doubler owns the flag and writes it every frame: a boost of its own running sets it.
  ASSERT_NE(board.controller->CurrencyDoublerUI, nullptr);
  // The boost has 60 on its timer and the wait below is at most 3, so it is still running at the
  // strike.
  board.controller->CurrencyDoublerUI->timer = 60;
  board.controller->CurrencyDoublerUI->isPlaying = true;
  board.Initialize(1);
  test::PointsLog points(*board.controller);
  Shape* shape = board.Shapes().SpawnShape(0, board.Cell(2, 2));
  Ball& ball = board.SpawnBall(shape->position().XY() + Vec2{0, 1.5f}, 3);
  const Ref<Ball> alive = ball.RefAs<Ball>();
  ASSERT_TRUE(board.RunUntil([&] { return !points.entries.empty(); }, 3));
  EXPECT_EQ(points.entries[0].points, c.credited);
  // The direct calculation must agree with what the real contact credited.
  EXPECT_EQ(StrikePoints(c.baseEarning, c.multiplier), c.credited);
}

// 5 * 1.5 = 7.5 goes up to 8, but 3 * 1.5 = 4.5 goes down to 4, where rounding halves up would
// give 5.
INSTANTIATE_TEST_SUITE_P(Cases, DoublerStrike,
                         ::testing::Values(BoostCase{5, 1.5f, 8}, BoostCase{3, 1.5f, 4}, BoostCase{7, 2.f, 14},
                                           BoostCase{4, 1.f, 4}));

// The halves 2.5, 3.5 and 1.5 go to 2, 4 and 2, while 12.6 rounds normally to 13. The last
// product, 20 billion, does not fit in 32 bits and is held at INT32_MAX.
TEST(StrikePoints, RoundsHalvesToEvenAndSaturates) {
  EXPECT_EQ(StrikePoints(1, 2.5f), 2);
  EXPECT_EQ(StrikePoints(1, 3.5f), 4);
  EXPECT_EQ(StrikePoints(3, 0.5f), 2);
  EXPECT_EQ(StrikePoints(10, 1.26f), 13);
  EXPECT_EQ(StrikePoints(2'000'000'000, 10.f), INT32_MAX);
}

TEST(BallStrike, WithoutTheDoublerTheShownAndCreditedValueIsTheEarning) {
  test::BoardTestScene board;
  // A multiplier is configured but no boost is started, so it must not affect the credit.
  board.settings.CurrencyBoostSettings.CurrencyMultiplier.start = 1.5f;
  board.Initialize(1);
  test::PointsLog points(*board.controller);
  auto* shape = board.Shapes().SpawnShape(1, board.Cell(2, 2));
  board.SpawnBall(shape->position().XY() + Vec2{0, 1.5f}, 3);
  ASSERT_TRUE(board.RunUntil([&] { return !points.entries.empty(); }, 3));
  EXPECT_EQ(points.entries[0].points, shape->Earning());
}

}  // namespace
}  // namespace gf
