/*
 * Drives one slider through range changes and out-of-range values, checking its value, its fill
 * and what its listener hears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

TEST(Slider, ValueStaysInItsRangeAndTheFillFollowsIt) {
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& bar = test::AddElement(scene, canvas, "bar", {}, {}, {}, {}, {400, 40});
  SceneObject& fill = test::AddElement(scene, bar, "fill", {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
  auto& slider = bar.AddComponent<Slider>();
  slider.fillRect = fill.GetComponent<RectTransform>()->RefAs<RectTransform>();
  std::vector<float> heard;
  Connection listening = slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  slider.SetMaxValue(200);  // an earnings bar whose maximum is the wave's threshold
  slider.SetValue(50);
  // The fill's right anchor is the value's share of the range: 50 / 200 = 0.25.
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f);
  slider.SetValue(500);
  EXPECT_FLOAT_EQ(slider.Value(), 200);
  slider.SetValue(200);  // unchanged: not heard
  slider.SetMaxValue(100);
  EXPECT_FLOAT_EQ(slider.Value(), 100) << "a lower maximum pulls the value down";
  slider.SetValue(-5);
  // Listeners hear the clamped value, and only when it changes: 500 arrives as 200, lowering the
  // maximum reports 100, and -5 arrives as 0. Raising the maximum at the start left the value
  // alone and reported nothing.
  EXPECT_EQ(heard, (std::vector<float>{50, 200, 100, 0}));
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0);
}

}  // namespace
}  // namespace gf
