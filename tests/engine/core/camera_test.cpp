/*
 * Checks that an orthographic camera turns screen pixels into world points and back. Screen y runs
 * down from the top-left corner while world y runs up, so y flips in both directions.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/scene.h"

namespace gf {
namespace {

TEST(CameraTest, ScreenCornersMapOntoTheVisibleRectangleWithYFlipped) {
  Scene scene;
  SceneObject& object = scene.CreateObject("camera");
  object.SetPosition({1, 2, -10});
  auto& camera = object.AddComponent<Camera>();
  // Half the visible height: 8 gives 16 units from top to bottom, and the 900 by 1600 screen then
  // gives 16 * 900 / 1600 = 9 across.
  camera.orthographicSize = 8;
  const Vec2 screen{900, 1600};
  camera.MatchScreen(screen);

  const Bounds view = camera.VisibleWorldRect();
  EXPECT_FLOAT_EQ(view.Height(), 16);
  EXPECT_FLOAT_EQ(view.Width(), 9);
  EXPECT_EQ(view.Center(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(screen), 100);

  EXPECT_EQ(camera.ScreenToWorld({0, 0}, screen), (Vec2{view.min.x, view.max.y}));  // top-left
  EXPECT_EQ(camera.ScreenToWorld(screen, screen), (Vec2{view.max.x, view.min.y}));  // bottom-right
  EXPECT_EQ(camera.ScreenToWorld({450, 800}, screen), (Vec2{1, 2}));
  // World y 10 is the top edge, 2 + 8, hence pixel row 0.
  EXPECT_EQ(camera.WorldToScreen({1, 10}, screen), (Vec2{450, 0}));
}

TEST(CameraTest, ConversionsRoundTrip) {
  Scene scene;
  SceneObject& object = scene.CreateObject("camera");
  object.SetPosition({-3, 0.5f});
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = 5;
  camera.aspect = 0.75f;  // not the screen's: the picture stretches, both ways alike
  const Vec2 screen{1080, 2340};
  // The last pixel lies off the screen: conversions extrapolate instead of clamping, or it could
  // not come back.
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{17, 2000}, Vec2{1079.5f, 3}, Vec2{540, 1170}, Vec2{-50, 2500}}) {
    const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld(pixel, screen), screen);
    EXPECT_NEAR(back.x, pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, pixel.y, 1e-2f);
  }
  for (Vec2 world : {Vec2{-3, 0.5f}, Vec2{0, 0}, Vec2{-6.5f, 5.4f}}) {
    const Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(world, screen), screen);
    EXPECT_NEAR(back.x, world.x, 1e-5f);
    EXPECT_NEAR(back.y, world.y, 1e-5f);
  }
}

}  // namespace
}  // namespace gf
