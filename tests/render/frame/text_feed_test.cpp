/*
 * Sends hand-made SDL key and text events through a TextFeed to a TextField and checks who gets
 * them. Tapping the field gives it focus; from then on the feed takes the events, until Return or
 * Escape ends the edit and keys go back to the window. FollowFocus brings SDL's text input mode in
 * line with the focus, so it is called after the focus changes.
 */
#include "render/frame/text_feed.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

// One field filling the screen, fed SDL's keyboard events as the window hands them over.
struct KeyboardOnField : ::testing::Test {
  Scene scene;
  PointerInput pointer{scene};
  TextInput keyboard{pointer};
  TextFeed feed{keyboard};
  TextField* field = nullptr;
  // The marker tells an edit that has not ended from one that ended with empty text.
  std::string ended = "(none)";
  Connection listening;

  void SetUp() override {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& object = scene.CreateObject("Field", &canvas);
    object.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
    object.AddComponent<Image>();
    field = &object.AddComponent<TextField>();
    field->textComponent = object.AddComponent<TextLabel>().RefAs<TextLabel>();
    field->input = &keyboard;
    listening = field->onEndEdit.Subscribe([this](std::string_view text) { ended = text; });
  }

  bool Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return feed.Handle(event);
  }
  bool Text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is left alone, so even a cut-off text stays
    // terminated.
    std::strncpy(event.text.text, typed, sizeof(event.text.text) - 1);
    return feed.Handle(event);
  }
};

TEST_F(KeyboardOnField, WithNothingFocusedEveryKeyIsLeftToTheWindow) {
  EXPECT_FALSE(Key(SDLK_ESCAPE));
  EXPECT_FALSE(Key(SDLK_BACKQUOTE));
  EXPECT_FALSE(Text("x"));
  EXPECT_EQ(field->Text(), "");
}

TEST_F(KeyboardOnField, WhileFocusedTextEventsTypeAndTheEditingKeysEditAndNoKeyIsAShortcut) {
  ASSERT_NE(pointer.Tap("Field"), nullptr);
  feed.FollowFocus();
  EXPECT_TRUE(SDL_IsTextInputActive()) << "SDL collects text while a field is edited";
  EXPECT_TRUE(Text("0.75"));
  EXPECT_TRUE(Key(SDLK_BACKQUOTE)) << "the cheat menu's key types, it does not close the menu";
  // The backquote key adds no character by itself, since characters arrive as text events. The two
  // backspaces therefore turn "0.75" into "0.7" and then "0.", the text Enter hands to onEndEdit.
  EXPECT_TRUE(Key(SDLK_BACKSPACE));
  EXPECT_TRUE(Key(SDLK_BACKSPACE, true)) << "a held backspace keeps deleting";
  EXPECT_TRUE(Key(SDLK_RETURN, true)) << "a held return ends nothing";
  EXPECT_EQ(ended, "(none)");
  EXPECT_TRUE(Key(SDLK_KP_ENTER));
  EXPECT_EQ(ended, "0.");
  feed.FollowFocus();
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(Key(SDLK_ESCAPE)) << "once the edit has ended Escape is the back key again";
}

TEST_F(KeyboardOnField, EscapeCancelsTheEditInsteadOfPressingBack) {
  field->SetTextWithoutNotify("1.0");
  pointer.Tap("Field");
  Text("9");
  // Escape drops the typed 9, restores the text from before the edit and leaves onEndEdit silent.
  EXPECT_TRUE(Key(SDLK_ESCAPE));
  EXPECT_EQ(field->Text(), "1.0");
  EXPECT_EQ(ended, "(none)");
}

}  // namespace
}  // namespace gf
