/*
 * Feeds hand-made SDL mouse, finger and focus events through a PointerFeed and checks what reaches
 * the scene's button and the PointerInput. The feed maps window points into the letterboxed field,
 * and its return value tells whether it used the event.
 */
#include "render/frame/pointer_feed.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gf {
namespace {

// A 540 × 960 field letterboxed 100 pixels in from the window's left, with one button in its middle.
struct FieldWithButton : ::testing::Test {
  // Members are built in this order: input takes scene and feed takes input.
  Scene scene;
  PointerInput input{scene};
  PointerFeed feed{input};
  Viewport viewport{100, 0, 540, 960};
  int clicks = 0;
  Connection subscription;

  void SetUp() override {
    scene.SetScreenSize({540, 960});
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = scene.CreateObject("Button", &canvas);
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = {200, 100};  // 100 × 50 screen pixels at the half-size scale
    object.AddComponent<Image>();
    subscription = object.AddComponent<Button>().onClick.Subscribe([this] { ++clicks; });
  }

  bool Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x, event.motion.y = y, event.motion.which = which;
    } else {
      event.button.x = x, event.button.y = y, event.button.which = which, event.button.button = SDL_BUTTON_LEFT;
    }
    // The window is 740 wide: the field's 540 plus 100 on either side.
    return feed.Handle(event, viewport, {740, 960}, {740, 960});
  }

  bool Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return feed.Handle(event, viewport, {740, 960}, {740, 960});
  }
};

TEST_F(FieldWithButton, AMouseClickInTheFieldPressesTheButtonUnderIt) {
  // Window x 370 is field x 270, the middle of 540. The button covers about 220 to 320 by 455 to
  // 505, so a release two pixels away still clicks.
  EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 100 + 270, 480));
  EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONUP, 100 + 272, 482));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input.EventData().position, (Vec2{272, 482}));
  // The same window point without the letterbox offset misses the button.
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FieldWithButton, MouseCopiesOfTouchesAreIgnoredAndFingersPress) {
  EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 370, 480, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONUP, 370, 480, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(clicks, 0);
  // SDL gives finger positions as fractions of the window: 370 / 740 and 0.5 land on the same
  // point, (370, 480), as the mouse above.
  EXPECT_TRUE(Finger(SDL_FINGERDOWN, 77, 370.f / 740, 0.5f));
  EXPECT_TRUE(Finger(SDL_FINGERUP, 77, 370.f / 740, 0.5f));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FieldWithButton, LosingFocusReleasesAHeldPressWithoutAClickElsewhere) {
  // No button-up event follows this press, so isDown can drop through the focus loss alone.
  Mouse(SDL_MOUSEBUTTONDOWN, 370, 480);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(feed.Handle(focus, viewport, {740, 960}, {740, 960}));
  EXPECT_FALSE(input.EventData().isDown);
}

}  // namespace
}  // namespace gf
