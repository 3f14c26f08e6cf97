#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"

namespace gf::testing {

// A real scene stepping a real tween manager at the fixed 60 Hz tick.
struct TweenFixture : ::testing::Test {
  Scene scene;
  TweenManager tweens{scene};
  std::vector<std::string> journal;

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) scene.Tick();
  }
  // A callback that notes its name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    return [this, name] { journal.push_back(name + "@" + std::to_string(scene.Time().frameCount)); };
  }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace gf::testing
