/*
 * Checks labels that stand in the world rather than in a canvas. The first test looks only at the
 * order of the collected draw items, while the others draw a frame to memory and count its pixels
 * by brightness. FloatingText supplies the world labels of all of them, and every drawn frame gets
 * a scene and an image name of its own, so no state carries over from one frame to the next. The
 * offscreen drivers have to be chosen before a frame is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "render/draw/draw_list.h"
#include "render/offscreen_drivers.h"
#include "render/one_frame_shot.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

// The label belongs to the scene, so the returned reference must not outlive it. Callers use it to
// change alpha or scale before the frame is drawn.
TextLabel& FloatingText(Scene& scene, Vec2 at, std::string text, int order) {
  SceneObject& object = scene.CreateObject("Floating");
  object.SetLocalPosition({at.x, at.y, 0});
  auto& label = object.AddComponent<TextLabel>();
  label.text = std::move(text);
  // The size is in world units: at 60 pixels a unit, 1.2 gives the 72-pixel line that the pixel
  // counts below rely on.
  label.fontSize = 1.2f;
  label.color = {1, 1, 1, 1};
  label.bold = true;
  label.orderInLayer = order;
  return label;
}

TEST(WorldText, LabelsInTheWorldSortWithTheRenderersAndThoseInACanvasStayWithTheUi) {
  Scene scene;
  SceneObject& shape = scene.CreateObject("Shape");
  shape.AddComponent<SpriteRenderer>().orderInLayer = 10;
  FloatingText(scene, {0, 0}, "+15", 40);
  FloatingText(scene, {1, 0}, "below", 0);
  FloatingText(scene, {2, 0}, "", 50);  // nothing to draw
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& caption = scene.CreateObject("Caption", &canvas);
  caption.AddComponent<RectTransform>();
  caption.AddComponent<TextLabel>().text = "in the UI";

  const std::vector<DrawItem> items = CollectDrawItems(scene);
  // Five drawables yield three items, as the empty label and the caption under the canvas are left
  // out. The rest were created with orders 10, 40, 0 and come back as 0, 10, 40, so creation order
  // cannot pass for sorting.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[0].Text().text, "below");
  EXPECT_EQ(items[1].kind, DrawItem::Kind::Sprite);
  EXPECT_EQ(items[2].Text().text, "+15");
}

TEST(WorldText, AFloatingTextIsDrawnWhereItStandsAndFadesWithItsAlpha) {
  testing::UseOffscreenDrivers();
  // Counts the bright pixels of one frame in the box around the field's centre, where the text stands.
  auto brightPixels = [](float alpha) {
    Scene scene;
    SceneObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>().orthographicSize = 8;
    FloatingText(scene, {0, 0}, "+1.50K", 0).color.a = alpha;
    // The alpha is part of the name, so the opaque and the faded frame do not overwrite each
    // other's image.
    const std::string path =
        (std::filesystem::path(GLOOPFALL_BINARY_DIR) / ("render_test_world_text_" + std::to_string(alpha) + ".png"))
            .string();
    sdl::Surface shot = testing::DrawOneFrame(scene, path);
    // A count of -1 fails both callers, the one expecting more than 400 and the one expecting
    // exactly 0.
    if (!shot) return -1;
    int bright = 0, outside = 0;
    for (int y = 0; y < shot->h; ++y)
      for (int x = 0; x < shot->w; ++x) {
        const auto* pixel = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        // White at alpha 0.4 adds at most 0.4 * 765 = 306 to the channel sum, so over a dark
        // background the faded text stays well under 600.
        if (pixel[0] + pixel[1] + pixel[2] < 600) continue;
        // The box spans x 111 to 429 and y 421 to 539 around the centre (270, 480).
        const bool near = std::abs(x - 270) < 160 && std::abs(y - 480) < 60;
        (near ? bright : outside) += 1;
      }
    EXPECT_EQ(outside, 0) << "nothing bright away from the text";
    return bright;
  };
  const int shown = brightPixels(1);
  EXPECT_GT(shown, 400) << "a 72-pixel bold line of six glyphs";
  EXPECT_EQ(brightPixels(0.4f), 0) << "faded, it no longer reaches full white";
}

// The text's pixels of one frame, with the label moved and scaled as given: how many are bright (any light
// channel) and how many are pure white.
struct TextPixels {
  int bright = 0;
  int white = 0;
};
TextPixels DrawText(Vec2 at, float scale, const std::string& name) {
  Scene scene;
  SceneObject& camera = scene.CreateObject("Camera");
  camera.AddComponent<Camera>().orthographicSize = 8;  // 60 pixels a unit
  FloatingText(scene, at, "+80", 0).Object().SetLocalScale({scale, scale, 1});
  const std::string path = (std::filesystem::path(GLOOPFALL_BINARY_DIR) / ("render_test_" + name + ".png")).string();
  sdl::Surface shot = testing::DrawOneFrame(scene, path);
  TextPixels counted;
  // Without a frame both counts stay 0, which the caller's check for more than 300 white pixels
  // turns into a failure.
  if (!shot) return counted;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x) {
      const auto* pixel = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
      // This lower threshold also takes in grey edge pixels, so smearing changes this count as
      // well as the white one.
      counted.bright += pixel[0] + pixel[1] + pixel[2] >= 300;
      counted.white += pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
    }
  return counted;
}

TEST(WorldText, AnUprightTextIsAsSharpBetweenPixelsAsOnThemAndAScaledOneIsStillDrawn) {
  testing::UseOffscreenDrivers();
  constexpr float kHalfPixel = 0.5f / 60;
  const TextPixels onPixels = DrawText({0, 0}, 1, "text_on_pixels");
  const TextPixels between = DrawText({kHalfPixel, kHalfPixel}, 1, "text_between_pixels");
  // This has to stop the test: two blank frames would otherwise agree at 0 and pass the
  // comparisons below.
  ASSERT_GT(onPixels.white, 300) << "a 72-pixel bold line of three glyphs";
  // Filtered at half a pixel, every edge of every stroke would smear into grey.
  EXPECT_EQ(between.white, onPixels.white);
  EXPECT_EQ(between.bright, onPixels.bright);

  const TextPixels scaled = DrawText({0, 0}, 1.5f, "text_scaled");
  // Scaling by 1.5 covers 1.5 * 1.5 = 2.25 times the area, so asking for more than double leaves
  // some room for edges.
  EXPECT_GT(scaled.bright, onPixels.bright * 2) << "half as large again each way";
}

}  // namespace
}  // namespace gf
