#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "render/frame_pixels.h"
#include "render/offscreen_drivers.h"
#include "render/one_frame_shot.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

struct UiFrame : ::testing::Test {
  Scene scene;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    testing::UseOffscreenDrivers();
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  SceneObject& Element(Vec2 position, Vec2 size) {
    SceneObject& object = scene.CreateObject("Element", canvas);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }

  // A screenshot path of this test's own: ctest runs tests side by side.
  static std::string ShotPath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::path(GLOOPFALL_BINARY_DIR) / ("render_test_ui_" + std::string(test->name()) + ".png"))
        .string();
  }

  // Draws one frame and returns the colour at a field pixel.
  SDL_Color PixelAfterFrame(int x, int y) {
    const std::string path = ShotPath();
    sdl::Surface shot = testing::DrawOneFrame(scene, path);
    if (!shot) return {};
    const auto* pixel = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }
};

TEST_F(UiFrame, FlatImageCoversItsRectangleAboveTheField) {
  Element({0, 0}, {400, 400}).AddComponent<Image>().color = {1, 0, 0, 1};
  const SDL_Color centre = PixelAfterFrame(270, 480);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  // 400 canvas units are 200 pixels on the half-size screen: 150 pixels off centre is outside.
  const SDL_Color outside = PixelAfterFrame(270 + 150, 480);
  EXPECT_LT(outside.r, 100);
}

TEST_F(UiFrame, CanvasGroupFadesItsSubtree) {
  SceneObject& panel = Element({0, 0}, {400, 400});
  panel.AddComponent<Image>().color = {1, 0, 0, 1};
  panel.AddComponent<CanvasGroup>().alpha = 0;
  EXPECT_LT(PixelAfterFrame(270, 480).r, 100);
}

// A panel's dim (a flat image of partial alpha) darkens what lies under it rather than hiding it.
TEST_F(UiFrame, ATranslucentFlatImageBlendsOverWhatLiesUnderIt) {
  Element({0, 0}, {400, 400}).AddComponent<Image>().color = {1, 0, 0, 1};
  Element({0, 0}, {1080, 1920}).AddComponent<Image>().color = {0, 0, 0, 0.5f};
  const SDL_Color centre = PixelAfterFrame(270, 480);
  EXPECT_NEAR(centre.r, 128, 3);
  EXPECT_EQ(centre.g, 0);
}

TEST_F(UiFrame, DisabledButtonTurnsGrey) {
  SceneObject& object = Element({0, 0}, {400, 400});
  object.AddComponent<Image>().color = {0, 1, 0, 1};
  auto& button = object.AddComponent<Button>();
  const SDL_Color normal = PixelAfterFrame(270, 480);
  button.interactable = false;
  const SDL_Color disabled = PixelAfterFrame(270, 480);
  EXPECT_EQ(normal.g, 255);
  EXPECT_LT(disabled.g, 230);
  EXPECT_GT(disabled.r, 80);  // green turned grey
}

TEST_F(UiFrame, AWideBarKeepsItsRoundEndsAndStretchesOnlyItsMiddle) {
  // 800 and 600 canvas units: bars of 400 and 300 pixels, 24 tall, centred on the field (270, 480).
  auto shotOfBar = [this](float width) {
    SceneObject& bar = Element({0, 0}, {width, 48});
    bar.AddComponent<Image>().sprite = "ui.bar";
    sdl::Surface shot = testing::DrawOneFrame(scene, ShotPath());
    scene.Destroy(bar);
    scene.Tick(0);
    return shot;
  };
  sdl::Surface wide = shotOfBar(800), narrow = shotOfBar(600);
  ASSERT_TRUE(wide && narrow);
  auto channelGap = [](uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
      gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return gap;
  };
  // The left ends, 50 pixels apart, are the same picture: the ends are not stretched.
  for (int y = 466; y < 494; ++y)
    for (int dx = -2; dx < 14; ++dx)
      EXPECT_LE(channelGap(testing::PixelAt(*wide, 70 + dx, y), testing::PixelAt(*narrow, 120 + dx, y)), 2)
          << dx << "," << y;
  // The middle is the same all along, with no seam where it meets the ends.
  for (int y = 470; y < 491; y += 4)
    for (int x = 82; x < 459; ++x)
      EXPECT_LE(channelGap(testing::PixelAt(*wide, x, y), testing::PixelAt(*wide, 270, y)), 2) << x << "," << y;
  // Round ends: the corner of the box stays background, the end's middle is bar.
  EXPECT_GT(channelGap(testing::PixelAt(*wide, 72, 480), testing::PixelAt(*wide, 71, 469)), 60);
}

TEST_F(UiFrame, LabelDrawsItsTextInsideItsRectangle) {
  auto& label = Element({0, 0}, {800, 200}).AddComponent<TextLabel>();
  label.text = "88888";
  label.fontSize = 120;
  label.color = {1, 1, 1, 1};
  label.bold = true;
  int bright = 0;
  const std::string path = ShotPath();
  sdl::Surface shot = testing::DrawOneFrame(scene, path);
  ASSERT_TRUE(shot);
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x) {
      const auto* pixel = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
      if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) {
        ++bright;
        EXPECT_TRUE(x > 70 && x < 470 && y > 430 && y < 530) << x << "," << y;
      }
    }
  EXPECT_GT(bright, 1000);
}

TEST_F(UiFrame, AFieldBeingEditedShowsACaretAfterItsText) {
  SceneObject& object = Element({0, 0}, {800, 200});
  auto& label = object.AddComponent<TextLabel>();
  label.fontSize = 120;
  label.color = {1, 1, 1, 1};
  label.alignment = TextAlignment::MiddleLeft;
  auto& field = object.AddComponent<TextField>();
  field.textComponent = label.RefAs<TextLabel>();
  PointerInput pointer(scene);
  TextInput keyboard(pointer);
  // The bright pixels of the frame: how many, and the rightmost column they reach.
  const auto bright = [this] {
    sdl::Surface shot = testing::DrawOneFrame(scene, ShotPath());
    int count = 0, right = -1;
    for (int y = 0; shot && y < shot->h; ++y)
      for (int x = 0; x < shot->w; ++x) {
        const auto* pixel = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) ++count, right = std::max(right, x);
      }
    return std::pair{count, right};
  };
  EXPECT_EQ(bright().first, 0) << "an empty field at rest shows nothing";
  keyboard.Focus(field);
  const auto [caretPixels, caretColumn] = bright();
  EXPECT_GT(caretPixels, 50);
  EXPECT_LT(caretColumn, 70 + 20) << "the caret stands at the start of an empty field";
  keyboard.Type("88");
  const auto [textPixels, textEnd] = bright();
  keyboard.Press(TextKey::Enter);
  const auto [restPixels, restEnd] = bright();
  EXPECT_GT(textEnd, restEnd) << "the caret follows the text";
  EXPECT_LT(textEnd, restEnd + 20);
  EXPECT_GT(textPixels, restPixels);
}

}  // namespace
}  // namespace gf
