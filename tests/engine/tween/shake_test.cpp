/*
 * Plays seeded position shakes and checks their reach, fading and repeatability, then checks the
 * vibration paths for shakes and punches. One helper runs a shake tick by tick and returns its
 * positions; another reduces a range of them to the farthest distance from the start. The path
 * checks call the path makers directly and need no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/vibration.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using testing::TweenFixture;

using Shakes = TweenFixture;

std::vector<Vec3> Trajectory(TweenFixture& f, uint64_t seed, bool fadeOut) {
  Random random(seed);
  f.tweens.UseRandom(random);
  SceneObject& object = f.scene.CreateObject("shaken");
  object.SetLocalPosition({2, 1});
  f.tweens.ShakePosition(object, 0.5f, 0.3f, 20, 90, fadeOut);
  std::vector<Vec3> positions;
  // Thirty ticks at 60 Hz cover the shake's whole 0.5 seconds, so the last position is the one it
  // ends on.
  for (int i = 0; i < 30; ++i) {
    f.scene.Tick();
    positions.push_back(object.LocalPosition());
  }
  // The generator is a local, so the manager must stop using it before this function returns.
  f.tweens.UseRandom(Random::Shared());
  return positions;
}

float LargestOffset(const std::vector<Vec3>& positions, size_t from, size_t to) {
  float largest = 0;
  for (size_t i = from; i < to; ++i) largest = std::max(largest, Distance(positions[i].XY(), Vec2{2, 1}));
  return largest;
}

TEST_F(Shakes, ASeededSourceGivesTheSameShakeEveryTime) {
  const auto first = Trajectory(*this, 42, true);
  const auto again = Trajectory(*this, 42, true);
  const auto other = Trajectory(*this, 43, true);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(first.back(), Vec3(2, 1)) << "a shake ends where it began";
  EXPECT_LE(LargestOffset(first, 0, first.size()), 0.3001f);
  // The late window stops before index 29, the final frame, which is already back at the start.
  EXPECT_GT(LargestOffset(first, 0, 10), 2 * LargestOffset(first, 20, 29)) << "fading out";
  const auto steady = Trajectory(*this, 42, false);
  EXPECT_GT(LargestOffset(steady, 20, 29), 0.2f) << "without fade-out it keeps its strength";
}

TEST(VibrationPaths, PointsFollowVibratoAndRandomnessAndPunchesSwingBack) {
  Random random(5);
  const VibrationPath shake = MakeShakePath(random, 0.25f, 0.1f, 100, 0, false);
  ASSERT_EQ(shake.size(), 25u) << "100 vibrations a second for a quarter of a second";
  for (size_t i = 1; i + 1 < shake.size(); ++i) {
    // With no randomness each offset points straight back at the previous one.
    EXPECT_NEAR(shake[i].x, -shake[i - 1].x, 1e-4f);
    EXPECT_NEAR(shake[i].y, -shake[i - 1].y, 1e-4f);
  }
  EXPECT_EQ(shake.back(), Vec3());
  // 0.01 seconds at 10 a second gives 0.1 of a point, so the minimum decides.
  EXPECT_EQ(MakeShakePath(random, 0.01f, 1, 10, 90, true).size(), 2u) << "never fewer than two points";

  const VibrationPath punch = MakePunchPath({0, 1, 0}, 0.5f, 10, 0.5f);
  ASSERT_EQ(punch.size(), 5u);
  EXPECT_EQ(punch[0], Vec3(0, 1, 0));
  EXPECT_LT(punch[1].y, 0) << "swings back past the start";
  EXPECT_GT(punch[1].y, -0.5f);
  EXPECT_EQ(punch.back(), Vec3());
  // The second argument is a fraction of the path: with five points the first lies at 0.2, so 0.1
  // gives half of its offset.
  EXPECT_EQ(SampleVibration(punch, 0.1f), Vec3(0, 0.5f, 0)) << "halfway to the first point";
}

}  // namespace
}  // namespace gf
