/*
 * Checks how a scroll view turns a normalised vertical position into the placement of its content,
 * and back. ShopList builds the hierarchy, and the tests move the list through the setter, then
 * compare canvas-space edges of content and viewport. No frame is ticked, so a new position has to
 * be readable as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

// A 1000-unit-high viewport with a 3000-unit list anchored to its top.
struct ShopList {
  // Declaration order matters: each initialiser below uses members above it, beginning with the
  // scene.
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& view =
      test::AddElement(scene, canvas, "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 1000});
  SceneObject& content = test::AddElement(scene, view, "content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 3000});
  ScrollView& scroll = [&]() -> ScrollView& {
    view.AddComponent<RectMask>();
    auto& s = view.AddComponent<ScrollView>();
    s.content = content.GetComponent<RectTransform>()->RefAs<RectTransform>();
    return s;
  }();

  float ContentTop() const { return PlacementOf(content)->CanvasBounds().Max().y; }
  float ViewTop() const { return PlacementOf(view)->CanvasBounds().Max().y; }
  float ContentBottom() const { return PlacementOf(content)->CanvasBounds().y; }
  float ViewBottom() const { return PlacementOf(view)->CanvasBounds().y; }
};

TEST(ScrollView, NormalisedPositionOneIsTheTopAndZeroTheBottom) {
  ShopList list;
  EXPECT_FLOAT_EQ(list.scroll.VerticalNormalizedPosition(), 1) << "a list anchored to the top starts there";
  list.scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.ContentBottom(), list.ViewBottom(), 0.01f);
  EXPECT_NEAR(list.scroll.VerticalNormalizedPosition(), 0, 1e-5f);
  list.scroll.SetVerticalNormalizedPosition(0.25f);
  // The scrollable distance is 3000 - 1000 = 2000 units. Position 0.25 lies 0.75 of that distance
  // from the top, so the content's top edge sits 1500 units above the viewport's.
  EXPECT_NEAR(list.ContentTop(), list.ViewTop() + 0.75f * 2000, 0.01f);
  EXPECT_NEAR(list.scroll.VerticalNormalizedPosition(), 0.25f, 1e-5f);
  list.scroll.SetVerticalNormalizedPosition(1.7f);
  EXPECT_NEAR(list.ContentTop(), list.ViewTop(), 0.01f) << "clamped to the top";
}

TEST(ScrollView, AListThatFitsStaysAtTheTop) {
  ShopList list;
  // At 600 units the list is shorter than the 1000-unit viewport, leaving no distance to scroll,
  // so asking for the bottom must change nothing.
  list.content.GetComponent<RectTransform>()->sizeDelta.y = 600;
  list.scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list.ContentTop(), list.ViewTop(), 0.01f);
  EXPECT_FLOAT_EQ(list.scroll.VerticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace gf
