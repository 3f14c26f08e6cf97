// The cheat tool of a development build, in the whole game's scene: its rows, and its buttons pressed through
// the pointer path.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/input/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_draw_list.h"
#include "game/debug/cheat_tool_menu.h"
#include "game/debug/cheat_tool_rules.h"
#include "game/debug/cheat_tool_settings_helper.h"
#include "game/debug/fps_counter_averaged.h"
#include "game/debug/widget_canvas_object.h"
#include "game/shop/gem_counter.h"
#include "game/shop/hands_scene.h"

namespace gf {
namespace {

// The whole game's scene with shortcuts to the cheat menu. Controls are tapped by object name,
// built from the row's own name plus ".toggle" or ".button" and an index, so renaming them in the
// menu breaks these helpers.
struct CheatGame : test::HandsScene {
  explicit CheatGame(const std::filesystem::path& folder) : HandsScene(folder) {}
  CheatToolMenu& Menu() { return *Named("CheatToolMenu").GetComponent<CheatToolMenu>(); }
  CheatToolSettingsHelper& Settings() {
    return *Named("CheatToolSettingsHelper").GetComponent<CheatToolSettingsHelper>();
  }
  std::vector<std::string> RowLabels() {
    std::vector<std::string> labels;
    for (const Ref<WidgetCanvasObject>& row : Menu().Rows()) labels.push_back(row->widgetLabel->text);
    return labels;
  }
  // Matches only the start of the label, because some labels change as they are used: "Offline"
  // finds the row whether it shows 00:00:00m or 00:02:30m. A miss is recorded as a failure, and
  // the first row stands in because a reference must be returned.
  WidgetCanvasObject& Row(std::string_view labelStart) {
    for (const Ref<WidgetCanvasObject>& row : Menu().Rows())
      if (row->widgetLabel->text.starts_with(labelStart)) return *row;
    ADD_FAILURE() << "no row " << labelStart;
    return *Menu().Rows().front();
  }
  // Flips the row's switch.
  void Switch(WidgetCanvasObject& row) {
    // Ticks before the tap, so tests can call Switch and Press several times in a row without
    // ticking themselves.
    Tick();
    ASSERT_NE(input.Tap(row.Object().Name() + ".toggle"), nullptr);
  }
  // Presses the row's control number index (in the order the row made them).
  void Press(WidgetCanvasObject& row, int index) {
    Tick();
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_NE(input.Tap(row.Object().Name() + ".button" + std::to_string(index)), nullptr);
  }
};

class CheatTool : public ::testing::Test {
 protected:
  // Belongs to the fixture, so it outlives the game made inside the test body and is not shared
  // between tests.
  test::TempFolder folder;
};

TEST_F(CheatTool, OpensFromItsCornerButtonWithOneRowPerEnabledWidgetInListIndexOrder) {
  CheatGame game(folder.Path());
  game.Initialize();
  EXPECT_FALSE(game.Menu().IsOpen());
  ASSERT_NE(game.input.Tap("CheatToolMenu.open"), nullptr);
  EXPECT_TRUE(game.Menu().IsOpen());
  EXPECT_EQ(game.RowLabels(), (std::vector<std::string>{"Score", "Gems", "Wave", "Time scale", "Offline (00:00:00m)",
                                                        "Clock", "Pause", "FPS overlay", "Save", "Additional Info:"}));
  ASSERT_NE(game.input.Tap("CheatToolMenu.close"), nullptr);
  EXPECT_FALSE(game.Menu().IsOpen());
}

TEST_F(CheatTool, ADisabledWidgetMakesNoRowAndRowsFollowListIndexWhateverTheirList) {
  CheatGame game(folder.Path());
  // The widgets are changed before Initialize, which builds the rows: they are read below without
  // the menu ever being opened.
  CheatToolSettingsHelper& settings = game.Settings();
  settings.widgetsButtons[1]->widgetEnabled = false;  // Gems
  settings.widgetsInfo[0]->listIndex = -1;
  // With -1 and 100 these rows move to the very front and the very end, past rows that come from
  // other lists.
  settings.widgetTimescale[0]->listIndex = 100;
  game.Initialize();
  EXPECT_EQ(game.RowLabels(), (std::vector<std::string>{"Additional Info:", "Score", "Wave", "Offline (00:00:00m)",
                                                        "Clock", "Pause", "FPS overlay", "Save", "Time scale"}));
}

TEST_F(CheatTool, TwoHoursAndHalfAnHourShowAsTwoThirtyAndMoveTheTrustedClockBack) {
  CheatGame game(folder.Path());
  game.Initialize();
  game.input.Tap("CheatToolMenu.open");
  WidgetCanvasObject& offline = game.Row("Offline");
  game.Press(offline, 2);  // +1h
  game.Press(offline, 2);
  game.Press(offline, 1);  // +30m
  // The label reads days, hours and minutes: 2 x 3600 + 1800 = 9000 seconds, shown as 00:02:30.
  // The clock's offset is the same number made negative.
  EXPECT_EQ(offline.widgetLabel->text, "Offline (00:02:30m)");
  EXPECT_EQ(game.clock.TestingOffsetSeconds(), -9000);
  game.Press(offline, 3);  // +1d
  EXPECT_EQ(offline.widgetLabel->text, "Offline (01:02:30m)");
  game.Press(offline, 0);  // 0
  EXPECT_EQ(game.clock.TestingOffsetSeconds(), 0);
}

TEST_F(CheatTool, TheTimeScaleStepsResetsAndTakesOnlyATypedNumber) {
  CheatGame game(folder.Path());
  game.Initialize();
  game.input.Tap("CheatToolMenu.open");
  WidgetCanvasObject& time = game.Row("Time scale");
  const std::string field = time.Object().Name() + ".inputField";
  // Reads the label anew at each call, so it follows the edits made in between.
  const auto shown = [&] { return game.Named(field + ".text").GetComponent<TextLabel>()->text; };
  TextInput& keyboard = game.stepped.textInput;
  // Types over what the field shows, as a tester does: tap it, clear it, type, and end with the key if any.
  const auto typeIn = [&](std::string_view typed, std::optional<TextKey> ending) {
    game.Tick();
    ASSERT_NE(game.input.Tap(field), nullptr);
    ASSERT_TRUE(keyboard.Editing());
    // The length is taken once, before the first Backspace, since the shown text may shrink while
    // it is being cleared.
    for (size_t i = shown().size(); i > 0; --i) keyboard.Press(TextKey::Backspace);
    keyboard.Type(typed);
    if (ending) keyboard.Press(*ending);
  };
  EXPECT_EQ(shown(), "1.0");
  game.Press(time, 3);  // +
  EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 1.1f);
  EXPECT_EQ(shown(), "1.1");
  typeIn("2.5", TextKey::Enter);
  EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 2.5f);
  // None of these is a finite number of zero or more written with a point, so the last good scale
  // stays and the field shows it again.
  for (const char* typed : {"fast", "", "2,5", "-1", "nan"}) {
    SCOPED_TRACE(typed);
    typeIn(typed, TextKey::Enter);
    EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 2.5f);
    EXPECT_EQ(shown(), "2.5");
  }
  // 4 would be a valid scale, so only the Escape key explains why it is not taken.
  typeIn("4", TextKey::Escape);
  EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 2.5f) << "a cancelled edit changes nothing";
  EXPECT_EQ(shown(), "2.5");
  // The edit is left open on purpose: the press on + must first take the typed 0.5 and then add
  // 0.1. Were the typed text dropped, the result would be 2.6.
  typeIn("0.5", std::nullopt);
  game.Press(time, 3);  // +, whose press first ends the edit
  EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 0.6f);
  EXPECT_EQ(shown(), "0.6");
  game.Press(time, 1);  // reset
  EXPECT_FLOAT_EQ(game.scene.Time().timeScale, 1);
}

TEST_F(CheatTool, CopyToClipboardPutsTheBranchAndTheWholeCommitOnTheClipboard) {
  CheatGame game(folder.Path());
  game.Initialize();
  game.input.Tap("CheatToolMenu.open");
  WidgetCanvasObject& info = game.Row("Additional Info:");
  const BuildData& build = game.Settings().buildData;
  // Without a hash the comparison below would accept empty brackets and prove nothing about the
  // commit.
  ASSERT_FALSE(build.GitCommitHash().empty());
  SceneObject* button = nullptr;
  info.Object().GetScene().ForEachObject([&](SceneObject& object) {
    const auto* label = object.GetComponent<TextLabel>();
    // Found by its caption rather than by name or index; the caption is a child of the button, so
    // the parent is what gets tapped.
    if (label && label->text == "copy to clipboard") button = object.Parent();
  });
  ASSERT_NE(button, nullptr);
  game.Tick();
  game.input.Tap(*button);
  EXPECT_EQ(game.clipboard.Copies(),
            (std::vector<std::string>{"Git:" + build.GitBranch() + "[" + build.GitCommitHash() + "]"}));
}

TEST_F(CheatTool, TheFrameRateOverlayIsTheMenuCanvasFirstChildYetDrawnAboveTheOpenMenu) {
  CheatGame game(folder.Path());
  game.Initialize();
  game.input.Tap("CheatToolMenu.open");
  game.Switch(game.Row("FPS overlay"));
  SceneObject& menuCanvas = game.Named("Canvas.CheatTool");
  ASSERT_GT(menuCanvas.ChildCount(), 1u);
  EXPECT_EQ(menuCanvas.Child(0).Name(), "FPSOverlay");
  std::vector<UiDrawItem> drawn;
  BuildUiDrawList(game.scene, drawn);
  // Searches the list as it stands at each call, so it also serves after the list has been
  // rebuilt.
  const auto at = [&](std::string_view name) {
    return std::find_if(drawn.begin(), drawn.end(),
                        [&](const UiDrawItem& item) { return item.object->Name() == name; });
  };
  // Needed before the order is compared: a missing overlay would give end(), which counts as later
  // than any item and would pass.
  ASSERT_NE(at("FPSOverlay"), drawn.end());
  ASSERT_NE(at("CheatToolMenu.panel"), drawn.end());
  // Items are drawn in list order, so a later position means drawn on top.
  EXPECT_GT(at("FPSOverlay"), at("CheatToolMenu.panel"));
  EXPECT_GT(at("FPSOverlay.fps"), at("CheatToolMenu.widgetList.0")) << "its text is drawn above every row too";
  game.Switch(game.Row("FPS overlay"));
  BuildUiDrawList(game.scene, drawn);
  EXPECT_EQ(at("FPSOverlay"), drawn.end()) << "switched off, it is hidden";
  game.Switch(game.Row("FPS overlay"));
  BuildUiDrawList(game.scene, drawn);
  EXPECT_NE(at("FPSOverlay"), drawn.end());
  EXPECT_EQ(menuCanvas.Child(0).Name(), "FPSOverlay");
  int overlays = 0;
  for (size_t i = 0; i < menuCanvas.ChildCount(); ++i) overlays += menuCanvas.Child(i).Name() == "FPSOverlay";
  EXPECT_EQ(overlays, 1) << "made once, then shown again";
}

TEST_F(CheatTool, ScoreAndGemButtonsDriveTheRealBalances) {
  CheatGame game(folder.Path());
  game.Initialize();
  game.input.Tap("CheatToolMenu.open");
  // Zeroed first, so the next press must give exactly 1000 whatever score the game started with.
  game.Press(game.Row("Score"), 2);  // 0
  EXPECT_EQ(game.balance->LastValue(), BigValue(0.0));
  game.Press(game.Row("Score"), 0);  // +1K
  EXPECT_EQ(game.balance->LastValue(), BigValue(1000.0));
  const int gems = game.controller->GemCounter->Gems();
  game.Press(game.Row("Gems"), 0);  // +10
  EXPECT_EQ(game.controller->GemCounter->Gems(), gems + 10);
  game.Press(game.Row("Gems"), 1);  // reset
  EXPECT_EQ(game.controller->GemCounter->Gems(), 0);
}

TEST_F(CheatTool, ResetDeletesTheSaveAndReloadsTheFirstScene) {
  CheatGame game(folder.Path());
  SceneManager scenes({"Game"});
  game.Initialize();
  game.controller->services.scenes = &scenes;
  game.store->SaveInt("wave", 4);
  game.input.Tap("CheatToolMenu.open");
  game.Press(game.Row("Save"), 0);
  EXPECT_FALSE(game.Menu().IsOpen()) << "the button closes the menu";
  // A new store on the same folder reads what is on disk, not what the game's own store may still
  // hold in memory.
  EXPECT_FALSE(SaveStore(folder.Path()).HasKey("wave")) << "the save is gone";
  // The scene manager stands apart from the running game, so the reload can be read as a request.
  EXPECT_EQ(scenes.TakeRequest(), "Game");
}

TEST(CheatToolRules, TheOfflineLabelAndTheTypedTimeScale) {
  EXPECT_EQ(OfflineOffsetLabel("Offline", 9000), "Offline (00:02:30m)");
  // Left-over seconds are dropped, not rounded: one day and 59 seconds still shows zero minutes.
  EXPECT_EQ(OfflineOffsetLabel("Offline", 86400 + 59), "Offline (01:00:00m)");
  EXPECT_EQ(ParseTimeScale(" 0.5 "), 0.5f);
  EXPECT_EQ(ParseTimeScale("3"), 3.0f);
  // The whole text must be a number, so "1.5x" is refused although it starts with one, while the
  // spaces around 0.5 above are accepted.
  for (const char* text : {"", "x", "1.5x", "-2", "inf"}) EXPECT_EQ(ParseTimeScale(text), std::nullopt) << text;
  EXPECT_EQ(GitRowText("main", "0123456789abcdef"), "Git:main [01234567]");
  EXPECT_EQ(GitClipboardText("main", "0123456789abcdef"), "Git:main[0123456789abcdef]");
}

}  // namespace
}  // namespace gf

namespace gf {
namespace {

TEST(FPSCounterAveraged, ShowsTheQuickAndTheTenSecondRatesInTheirColours) {
  Scene scene;
  SceneObject& object = scene.CreateObject("fps");
  auto& counter = object.AddComponent<FPSCounterAveraged>();
  auto& quick = scene.CreateObject("fps.quick", &object).AddComponent<TextLabel>();
  auto& averaged = scene.CreateObject("fps.averaged", &object).AddComponent<TextLabel>();
  counter.txtFps = quick.RefAs<TextLabel>();
  counter.txtFpsAveraged = averaged.RefAs<TextLabel>();
  // Frame times are passed in directly, so no real time goes by: 16 frames of 1/60 make about 0.27
  // seconds, enough for the quick rate to appear.
  for (int frame = 0; frame < 16; ++frame) counter.Count(1.0f / 60);
  EXPECT_EQ(quick.text, "60");
  EXPECT_EQ(quick.color, counter.Good);
  EXPECT_EQ(averaged.text, "") << "the averaged rate waits ten seconds";
  for (int frame = 0; frame < 6; ++frame) counter.Count(1.0f / 20);
  EXPECT_EQ(quick.text, "20");
  EXPECT_EQ(quick.color, counter.Bad);
  for (int frame = 0; frame < 16 * 20; ++frame) counter.Count(1.0f / 60);
  EXPECT_EQ(quick.text, "60") << "a steady rate reads steadily";
  for (int frame = 0; frame < 11; ++frame) counter.Count(1.0f / 40);
  EXPECT_EQ(quick.text, "40");
  EXPECT_EQ(quick.color, counter.Okay);
  // These 4 seconds bring the total to about 10.2 (0.27 + 0.3 + 5.33 + 0.28 + 4), just past the
  // ten that the averaged rate waits for. Shortening a loop above could leave it empty.
  for (int frame = 0; frame < 40 * 4; ++frame) counter.Count(1.0f / 40);
  EXPECT_FALSE(averaged.text.empty()) << "ten seconds have gone by";
}

}  // namespace
}  // namespace gf
