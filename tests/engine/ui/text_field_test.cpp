// The text field as a player types into it: tapped through the pointer path, keys and text through the text input.

#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

// A field showing "1.0" above a button, on one canvas.
struct FieldScene {
  // Members are built in declaration order and torn down in reverse. The pointer takes the scene
  // and the keyboard takes the pointer, so the scene comes first and goes last.
  Scene scene;
  PointerInput pointer{scene};
  TextInput keyboard{pointer};
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& fieldObject =
      test::AddElement(scene, canvas, "field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {300, 80});
  SceneObject& elsewhere =
      test::AddElement(scene, canvas, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 80});
  TextField& field = fieldObject.AddComponent<TextField>();
  std::vector<std::string> ended;
  // The callback writes to `ended` through `this`, so `ended` is declared above it and the fixture
  // must stay where it was built.
  Connection listening = field.onEndEdit.Subscribe([this](std::string_view text) { ended.emplace_back(text); });

  FieldScene() {
    fieldObject.AddComponent<Image>();
    // Anchors on opposite corners with a zero size delta stretch the label over the whole 300 by
    // 80 field.
    SceneObject& label = test::AddElement(scene, fieldObject, "field.text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    field.textComponent = label.AddComponent<TextLabel>().RefAs<TextLabel>();
    // The starting text must not reach `ended`: the cases compare the whole list, and several
    // expect it empty.
    field.SetTextWithoutNotify("1.0");
    field.input = &keyboard;
    elsewhere.AddComponent<Image>();
    elsewhere.AddComponent<Button>();
  }
};

// One step of a player at the keyboard: "tap field", "tap button", "type <text>", or a key: "back", "enter", "esc".
void Play(FieldScene& game, const std::string& step) {
  // A failed assertion here leaves only Play; the calling test goes on with its next step.
  if (step.starts_with("tap ")) {
    ASSERT_NE(game.pointer.Tap(step.substr(4)), nullptr) << step;
  } else if (step.starts_with("type ")) {
    game.keyboard.Type(step.substr(5));
  } else {
    // Any word besides "back" and "enter" ends up as Escape, so another key needs its own branch.
    const TextKey key = step == "back" ? TextKey::Backspace : step == "enter" ? TextKey::Enter : TextKey::Escape;
    game.keyboard.Press(key);
  }
}

TEST(TextField, TapFocusesTypingEditsEnterOrATapElsewhereEndsAndEscapeCancels) {
  struct Case {
    std::vector<std::string> steps;
    std::string shown;
    // What onEndEdit delivered, in order. An edit dropped by Escape adds nothing.
    std::vector<std::string> ended;
    bool editing;
  };
  // Typing goes in at the end, so 7 turns "1.0" into "1.07". A second tap on the field continues
  // the same edit. Newline and tab are dropped, and one Backspace removes all three bytes of the
  // euro sign. In the last case the fourth Backspace finds an empty text and does nothing; the
  // later Escape restores "", the text last ended, not the initial "1.0".
  const Case cases[] = {
      {{"tap field", "back", "back", "back", "type 2.5", "enter"}, "2.5", {"2.5"}, false},
      {{"tap field", "type 7", "tap button"}, "1.07", {"1.07"}, false},
      {{"tap field", "type 7", "tap field", "type 8"}, "1.078", {}, true},
      {{"tap field", "type 99", "esc"}, "1.0", {}, false},
      {{"type 5", "enter", "esc"}, "1.0", {}, false},
      {{"tap button", "type 5"}, "1.0", {}, false},
      {{"tap field", "type a\nb\tc", "enter"}, "1.0abc", {"1.0abc"}, false},
      {{"tap field", "type é€", "back", "enter"}, "1.0é", {"1.0é"}, false},
      {{"tap field", "back", "back", "back", "back", "enter", "tap field", "esc"}, "", {""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.steps));
    FieldScene game;
    for (const std::string& step : c.steps) Play(game, step);
    EXPECT_EQ(game.field.Text(), c.shown);
    EXPECT_EQ(game.ended, c.ended);
    // The input and the field each report the focus, and the two must agree.
    EXPECT_EQ(game.keyboard.Editing(), c.editing);
    EXPECT_EQ(game.field.IsFocused(), c.editing);
  }
}

TEST(TextField, KeysReachTheFieldOnlyWhileItIsFocused) {
  FieldScene game;
  EXPECT_FALSE(game.keyboard.Press(TextKey::Escape)) << "with nothing focused, Escape is the back key's";
  Play(game, "tap field");
  EXPECT_EQ(game.keyboard.Focused(), &game.field);
  // Press returns whether a field took the key. This Escape also ends the focus, so the same key
  // is refused on the next line.
  EXPECT_TRUE(game.keyboard.Press(TextKey::Escape));
  EXPECT_FALSE(game.keyboard.Press(TextKey::Escape));
}

TEST(TextField, TheLimitKeepsWholeCharactersAndAHiddenFieldDropsItsEdit) {
  FieldScene game;
  game.field.characterLimit = 5;
  Play(game, "tap field");
  // The "!" would still fit as the fifth byte, yet it is dropped too: input stops at the first
  // character that does not fit.
  Play(game, "type xé!");  // 1.0 and x fill four bytes; é needs two
  EXPECT_EQ(game.field.Text(), "1.0x");
  // Hiding acts like Escape: the text from before the edit returns and no end is reported.
  game.fieldObject.SetActive(false);
  EXPECT_FALSE(game.keyboard.Editing());
  EXPECT_EQ(game.field.Text(), "1.0");
  EXPECT_TRUE(game.ended.empty());
  game.fieldObject.SetActive(true);
  Play(game, "type 5");
  EXPECT_EQ(game.field.Text(), "1.0") << "coming back does not resume the edit";
}

TEST(TextField, AFieldEditedWhenItsInputGoesFirstLeavesItAloneAfterwards) {
  Scene scene;
  PointerInput pointer(scene);
  // Held by pointer so the test can destroy the input while the scene and the field live on.
  auto keyboard = std::make_unique<TextInput>(pointer);
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& object = test::AddElement(scene, canvas, "field", {}, {}, {}, {}, {300, 80});
  auto& field = object.AddComponent<TextField>();
  field.input = keyboard.get();
  keyboard->Focus(field);
  keyboard.reset();  // a scene's input is torn down before its objects
  EXPECT_FALSE(field.IsFocused());
  // Hiding a focused field normally drops its edit, as the test above shows. By now `field.input`
  // points at a destroyed object, so this path must not use it.
  object.SetActive(false);  // the input is not called back (the sanitizers see it)
}

TEST(TextField, ANotInteractableFieldTakesNoFocus) {
  FieldScene game;
  game.field.interactable = false;
  // Play asserts that the tap hits something, so a miss cannot pass for a refused focus.
  Play(game, "tap field");
  EXPECT_FALSE(game.keyboard.Editing());
}

}  // namespace
}  // namespace gf
