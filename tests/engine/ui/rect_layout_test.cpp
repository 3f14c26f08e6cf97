#include <gtest/gtest.h>

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A corner button, a bottom bar stretched with margins, and a label pinned inside the bar by its left edge.
struct Layout {
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene, "Canvas", /*match width*/ 0);
  SceneObject& corner = test::AddElement(scene, canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
  SceneObject& bar = [&]() -> SceneObject& {
    SceneObject& object = test::AddElement(scene, canvas, "bar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {});
    object.GetComponent<RectTransform>()->SetOffsets({40, 20}, {-40, 220});
    return object;
  }();
  SceneObject& label = test::AddElement(scene, bar, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {10, 0}, {100, 50});
};

TEST(RectLayout, AnchorsAndPivotsPlaceElementsOnTwoScreenShapes) {
  struct Case {
    Vec2 screen;
    Rect corner, bar, label;  // screen pixels, y down
  };
  // 1080x1920 is the reference itself. 1440x1920 is wider: matching width scales by 4/3 and leaves a canvas of
  // 1080x1440 units, so the corner button moves down with the top edge and the bar keeps its margins.
  const Case cases[] = {
      {{1080, 1920}, {860, 30, 200, 100}, {40, 1700, 1000, 200}, {550, 1775, 100, 50}},
      {{1440, 1920},
       {860 * 4.f / 3, 30 * 4.f / 3, 200 * 4.f / 3, 100 * 4.f / 3},
       {40 * 4.f / 3, 1920 - 220 * 4.f / 3, 1000 * 4.f / 3, 200 * 4.f / 3},
       {550 * 4.f / 3, 1920 - 145 * 4.f / 3, 100 * 4.f / 3, 50 * 4.f / 3}},
  };
  for (const Case& c : cases) {
    Layout layout;
    layout.scene.SetScreenSize(c.screen);
    const std::string at = "screen " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    ExpectRectNear(PlacementOf(layout.corner)->ScreenBounds(), c.corner, "corner, " + at);
    ExpectRectNear(PlacementOf(layout.bar)->ScreenBounds(), c.bar, "bar, " + at);
    ExpectRectNear(PlacementOf(layout.label)->ScreenBounds(), c.label, "label, " + at);
  }
}

TEST(RectLayout, MatchBlendsWidthAndHeightInLogSpace) {
  CanvasScaler scaler;
  // Half the reference width and the full height: width alone says 0.5, height alone 1, halfway sqrt(0.5).
  const Vec2 screen{540, 1920};
  scaler.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(screen), 0.5f);
  scaler.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(screen), 1);
  scaler.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler.ScaleFactor(screen), std::sqrt(0.5f), 1e-5f);
  EXPECT_FLOAT_EQ(scaler.ScaleFactor({0, 0}), 1) << "an empty screen must not divide by zero";
}

TEST(RectLayout, TransformScaleAndOffsetApplyAboutThePivotWithoutChangingTheLayout) {
  Layout layout;
  // A pop-in tween at half size, nudged 100 units right: the bar shrinks about its bottom-centre pivot.
  layout.bar.SetLocalScale({0.5f, 0.5f, 1});
  layout.bar.SetLocalPosition({100, 0, 0});
  const Rect bar = PlacementOf(layout.bar)->CanvasBounds();
  ExpectRectNear(bar, {540 + 100 - 250, 20, 500, 100}, "scaled bar");
  const Rect label = PlacementOf(layout.label)->CanvasBounds();
  ExpectRectNear(label, {640 + 5, 20 + 37.5f, 50, 25}, "label inside the scaled bar");
  EXPECT_EQ(layout.bar.GetComponent<RectTransform>()->sizeDelta, (Vec2{-80, 200})) << "layout fields untouched";
}

TEST(RectLayout, ObjectsOutsideACanvasHaveNoPlacement) {
  Scene scene;
  SceneObject& world = scene.CreateObject("shape");
  EXPECT_FALSE(PlacementOf(world).has_value());
  SceneObject& canvas = test::AddCanvas(scene);
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  SceneObject& child = test::AddElement(scene, canvas, "child", {}, {}, {}, {}, {10, 10});
  EXPECT_FALSE(PlacementOf(child).has_value()) << "a disabled canvas lays nothing out";
}

}  // namespace
}  // namespace gf
