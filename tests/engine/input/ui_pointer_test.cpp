#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/input/pointer_recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

using Journal = std::vector<std::string>;

// The screen is the reference resolution, so a canvas unit is a pixel. Elements are centred on a canvas
// point given in screen pixels (y down) for readable gestures.
struct UiBoard {
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene);
  PointerInput input{scene};

  SceneObject& AddImage(SceneObject& parent, std::string name, Vec2 screenCentre, Vec2 size) {
    const Vec2 canvasCentre{screenCentre.x, 1920 - screenCentre.y};
    // On the canvas: at that point from its corner; inside another element: at that element's centre.
    const bool onCanvas = &parent == &canvas;
    const Vec2 anchor = onCanvas ? Vec2{} : Vec2{0.5f, 0.5f};
    SceneObject& object = test::AddElement(scene, parent, std::move(name), anchor, anchor, {0.5f, 0.5f},
                                           onCanvas ? canvasCentre : Vec2{}, size);
    object.AddComponent<Image>();
    return object;
  }
  Button& AddButton(std::string name, Vec2 screenCentre, int& clicks) {
    auto& button = AddImage(canvas, std::move(name), screenCentre, {200, 100}).AddComponent<Button>();
    button.onClick.SubscribeForever([&clicks] { ++clicks; });
    return button;
  }
  void Click(Vec2 at) {
    input.PointerDown(at);
    input.PointerUp(at);
  }
};

constexpr Vec2 kCentre{540, 960};

TEST(UiPointer, AClickOnAButtonFiresOnceAndACaptionPassesThePressOn) {
  UiBoard ui;
  int clicks = 0;
  Button& button = ui.AddButton("buy", kCentre, clicks);
  ui.Click(kCentre);
  EXPECT_EQ(clicks, 1);

  SceneObject& caption = ui.AddImage(button.Object(), "caption", {}, {80, 40});
  caption.GetComponent<Image>()->raycastTarget = true;  // a hit caption hands the press to its button
  ui.Click(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ui.input.Tap("buy"), &caption) << "a tap reports what it landed on";
  EXPECT_EQ(clicks, 3);
}

TEST(UiPointer, ADragDoesNotClick) {
  UiBoard ui;
  int clicks = 0;
  ui.AddButton("buy", kCentre, clicks);
  // Pressed elsewhere and dragged across the button onto it.
  ui.input.PointerDown({540, 1500});
  ui.input.PointerMove({540, 1200});
  ui.input.PointerMove(kCentre);
  ui.input.PointerUp(kCentre);
  // Pressed on the button and moved past the threshold without leaving it.
  ui.input.PointerDown(kCentre);
  ui.input.PointerMove(kCentre + Vec2{11, 0});
  ui.input.PointerUp(kCentre + Vec2{11, 0});
  // Pressed on the button and released off it.
  ui.input.PointerDown(kCentre);
  ui.input.PointerUp({100, 100});
  EXPECT_EQ(clicks, 0);
  // A wobble under the threshold is still a click.
  ui.input.PointerDown(kCentre);
  ui.input.PointerMove(kCentre + Vec2{6, 6});
  ui.input.PointerUp(kCentre + Vec2{6, 6});
  EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, ControlsThatAreNotInteractableIgnoreClicks) {
  UiBoard ui;
  int clicks = 0;
  Button& button = ui.AddButton("buy", kCentre, clicks);
  button.interactable = false;
  ui.Click(kCentre);
  auto& toggle = ui.AddImage(ui.canvas, "sound", {540, 300}, {100, 100}).AddComponent<Toggle>();
  auto& group = toggle.Object().AddComponent<CanvasGroup>();
  group.interactable = false;
  ui.Click({540, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(toggle.IsOn());
  group.interactable = true;
  ui.Click({540, 300});
  EXPECT_FALSE(toggle.IsOn());
}

TEST(UiPointer, AnUpperElementBlocksTheOneBelowUnlessItLetsThePointerThrough) {
  enum class Cover { Image, NotATarget, GroupPassesThrough, Inactive, OverlayCanvasMadeFirst, OverlayBelow };
  struct Case {
    Cover cover;
    int clicks;
  };
  const Case cases[] = {{Cover::Image, 0},
                        {Cover::NotATarget, 1},
                        {Cover::GroupPassesThrough, 1},
                        {Cover::Inactive, 1},
                        {Cover::OverlayCanvasMadeFirst, 0},
                        {Cover::OverlayBelow, 1}};
  for (const Case& c : cases) {
    Scene scene;
    // An overlay canvas created before the game's canvas: only its sorting order puts it on top.
    SceneObject* overlay = nullptr;
    if (c.cover == Cover::OverlayCanvasMadeFirst || c.cover == Cover::OverlayBelow)
      overlay = &test::AddCanvas(scene, "Overlay", 0.5f, c.cover == Cover::OverlayBelow ? -1 : 10);
    SceneObject& canvas = test::AddCanvas(scene);
    PointerInput input(scene);
    SceneObject& below = test::AddElement(scene, canvas, "below", {}, {}, {0.5f, 0.5f}, {540, 960}, {200, 100});
    below.AddComponent<Image>();
    int clicks = 0;
    below.AddComponent<Button>().onClick.SubscribeForever([&] { ++clicks; });
    SceneObject& cover =
        test::AddElement(scene, overlay ? *overlay : canvas, "cover", {}, {}, {0.5f, 0.5f}, {560, 960}, {200, 100});
    Image& image = cover.AddComponent<Image>();
    if (c.cover == Cover::NotATarget) image.raycastTarget = false;
    if (c.cover == Cover::GroupPassesThrough) cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
    if (c.cover == Cover::Inactive) cover.SetActive(false);

    input.PointerDown(kCentre);
    input.PointerUp(kCentre);
    EXPECT_EQ(clicks, c.clicks) << "case " << static_cast<int>(c.cover);
  }
}

TEST(UiPointer, TheDragThresholdIsTenReferenceUnits) {
  struct Case {
    Vec2 screen;
    float movePixels;
    bool drags;
  };
  // On a half-size screen one pixel is two reference units.
  const Case cases[] = {
      {{1080, 1920}, 9, false}, {{1080, 1920}, 11, true}, {{540, 960}, 4, false}, {{540, 960}, 6, true}};
  for (const Case& c : cases) {
    UiBoard ui;
    ui.scene.SetScreenSize(c.screen);
    Journal journal;
    SceneObject& handle = ui.AddImage(ui.canvas, "handle", kCentre, {400, 400});
    handle.AddComponent<test::PointerRecorder>(journal);
    const Vec2 press = c.screen / 2;
    ui.input.PointerDown(press);
    ui.input.PointerMove(press + Vec2{0, c.movePixels});
    ui.input.PointerUp(press + Vec2{0, c.movePixels});
    const Journal dragged{"handle.enter", "handle.down", "handle.begin", "handle.drag", "handle.up", "handle.end"};
    const Journal clicked{"handle.enter", "handle.down", "handle.up", "handle.click"};
    EXPECT_EQ(journal, c.drags ? dragged : clicked) << c.movePixels << " px on " << c.screen.x;
  }
}

TEST(UiPointer, DraggingAListFromOneOfItsButtonsScrollsAndCancelsThePress) {
  UiBoard ui;
  SceneObject& view = ui.AddImage(ui.canvas, "view", kCentre, {800, 1000});
  view.AddComponent<RectMask>();
  SceneObject& content = test::AddElement(ui.scene, view, "content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 3000});
  auto& scroll = view.AddComponent<ScrollView>();
  scroll.content = content.GetComponent<RectTransform>()->RefAs<RectTransform>();
  SceneObject& item =
      test::AddElement(ui.scene, content, "item", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 100});
  item.AddComponent<Image>();
  int clicks = 0;
  Button& button = item.AddComponent<Button>();
  button.onClick.SubscribeForever([&] { ++clicks; });

  const Vec2 onItem{540, 530};  // the viewport's top is at screen y 460; the item hangs 20 below it
  ui.input.PointerDown(onItem);
  EXPECT_EQ(button.State(), SelectionState::Pressed);
  ui.input.PointerMove(onItem + Vec2{0, -150});
  ui.input.PointerMove(onItem + Vec2{0, -300});
  ui.input.PointerUp(onItem + Vec2{0, -300});
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(button.State(), SelectionState::Pressed);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - 300.f / 2000, 1e-4f) << "the list followed the finger";

  // Scrolled above the viewport (now at screen y 180..280), the item can no longer be hit.
  ui.input.PointerDown({540, 230});
  ui.input.PointerUp({540, 230});
  EXPECT_EQ(clicks, 0);
}

TEST(UiPointer, OnlyTheFirstFingerDrivesThePointer) {
  UiBoard ui;
  int clicks = 0;
  ui.AddButton("buy", kCentre, clicks);
  ui.input.TouchDown(1, {540, 1500});
  ui.input.TouchDown(2, kCentre);  // a second finger on the button
  ui.input.TouchUp(2, kCentre);
  EXPECT_EQ(clicks, 0);
  ui.input.TouchUp(1, {540, 1500});
  ui.input.TouchDown(2, kCentre);
  ui.input.TouchUp(2, kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.input.EventData().pointerEnter.Get(), nullptr) << "a lifted finger hovers nothing";
}

}  // namespace
}  // namespace gf
