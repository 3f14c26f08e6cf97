// The settings panel of the built-in game: its switches and what the next start makes of them, the store page,
// the social pages with their deep links, and the number notation, which shows at once and survives a restart.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "game/economy/big_value.h"
#include "game/economy/number_notation.h"
#include "game/persistence/big_value_save_type.h"
#include "game/settings/settings_controller.h"
#include "themed_game.h"

namespace gf {
namespace {

using test::ThemedGame;

// The Facebook button is expected to record the deep link at the tap itself, and the web address
// as a fallback when no application pause follows.
constexpr std::string_view kFacebookDeepLink = "fb://page/000000000000000";
constexpr std::string_view kFacebookWeb = "https://www.facebook.com/gloopfall";

// The current notation is shared by the whole process, so a test that changes it would leak into
// later ones. A destructor puts the names back even when an ASSERT leaves the test early. Declared
// first in a test, it runs last, after the games are gone.
struct RestoreNotation {
  ~RestoreNotation() { SetCurrentNumberNotation(NumberNotation::Names); }
};

// A failed ASSERT returns from this helper, not from the calling test, which carries on. The 0.4 s
// wait is 24 frames at 60 a second.
void OpenSettings(ThemedGame& game) {
  ASSERT_TRUE(game.Tap("SettingsButton.button"));
  game.Seconds(0.4);
  ASSERT_TRUE(game.Object("SettingsController.holder").ActiveSelf());
}

// The holder stays active while the panel fades, so its state is checked after 24 frames rather
// than right after the tap.
void CloseSettings(ThemedGame& game) {
  ASSERT_TRUE(game.Tap("SettingsController.close"));
  game.Seconds(0.4);
  ASSERT_FALSE(game.Object("SettingsController.holder").ActiveSelf());
}

TEST(Settings, OpeningThePanelAgainShowsEachSwitchAsItStandsWithoutItsAnimation) {
  ThemedGame game(0, ThemedGame::EmptyBoard);
  SoundManager& sound = *game.Runner().Session().Services().sound;
  OpenSettings(game);
  ASSERT_TRUE(game.Tap("SettingsController.soundToggle"));
  EXPECT_TRUE(sound.IsMuted());
  game.Frames(1);
  TweenAnimation& knob = *game.Object("SettingsController.soundKnob").GetComponent<TweenAnimation>();
  EXPECT_TRUE(knob.IsPlaying()) << "a flip by the player slides the knob";
  CloseSettings(game);
  // The music is switched off behind the closed panel, so its switch can stand right only if
  // opening the panel reads the sound manager's state afresh.
  sound.SetMusicEnabled(false);  // as another part of the game might
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    // OpenSettings is not used here: its 0.4 s wait could let a sliding knob come to rest, and the
    // check for no animation would then prove nothing.
    ASSERT_TRUE(game.Tap("SettingsButton.button"));
    for (const char* name : {"SettingsController.soundToggle", "SettingsController.musicToggle"})
      EXPECT_FALSE(game.Object(name).GetComponent<Toggle>()->IsOn()) << name;
    for (const char* name : {"SettingsController.soundKnob", "SettingsController.musicKnob"}) {
      SceneObject& switchKnob = game.Object(name);
      EXPECT_FALSE(switchKnob.GetComponent<TweenAnimation>()->IsPlaying()) << name;
      EXPECT_FLOAT_EQ(switchKnob.LocalPosition().x, -50) << name << " stands at off";
    }
    game.Seconds(0.4);
    CloseSettings(game);
  }
}

TEST(Settings, CloseTwiceClosesOnce) {
  ThemedGame game(0);
  OpenSettings(game);
  // Counted after the opening, so the opening's own sound is in the baseline and the two taps on
  // close may add just one.
  const size_t toggles = game.Sounds().CountOf("PopupToggle");
  EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array({"SettingsController"}));
  ASSERT_TRUE(game.Tap("SettingsController.close"));
  EXPECT_TRUE(game.Tap("SettingsController.close")) << "still on screen while it fades";
  EXPECT_EQ(game.Sounds().CountOf("PopupToggle"), toggles + 1);
  game.Seconds(0.4);
  EXPECT_FALSE(game.Object("SettingsController.holder").ActiveSelf());
  EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array());
}

// Frames make the timeline exact: the tap at 0, a pause at 0.1 s, a look at 0.4 s and the last at
// 0.6 s, on either side of the half second.
TEST(Settings, ASocialButtonOpensOnlyTheDeepLinkWhenTheNetworksAppTakesThePlayerAndElseTheWebHalfASecondLater) {
  for (const bool hasApp : {true, false}) {
    SCOPED_TRACE(hasApp ? "the app is installed" : "no app");
    ThemedGame game(0);
    OpenSettings(game);
    ASSERT_TRUE(game.Tap("SettingsController.facebook"));
    EXPECT_EQ(game.Report().at("links"), nlohmann::json::array({kFacebookDeepLink}));
    game.Seconds(0.1);
    if (hasApp) game.GetScene().SendApplicationPause(true);  // the network's app comes to the front
    game.Seconds(0.3);
    EXPECT_EQ(game.Report().at("links").size(), 1u) << "0.4 s: nothing more yet";
    // The player is back at 0.4 s, before the web page would be due, so the test shows that having
    // left at all cancels it, not merely being away at that moment.
    if (hasApp) game.GetScene().SendApplicationPause(false);
    game.Seconds(0.2);
    const nlohmann::json expected =
        hasApp ? nlohmann::json::array({kFacebookDeepLink}) : nlohmann::json::array({kFacebookDeepLink, kFacebookWeb});
    EXPECT_EQ(game.Report().at("links"), expected);
  }
}

TEST(Settings, TheStorePageAndEveryNetworkOpenThroughTheCheckedLinks) {
  ThemedGame game(0);
  OpenSettings(game);
  for (const char* button : {"SettingsController.rateUs", "SettingsController.instagram", "SettingsController.twitter"})
    ASSERT_TRUE(game.Tap(button)) << button;
  // No frame runs between the three taps, so both web fallbacks fall due together within these 36
  // frames. They follow the store page and the two deep links, in the order of the taps; the store
  // page has no fallback.
  game.Seconds(0.6);
  EXPECT_EQ(game.Report().at("links"),
            nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.gloopfall.game",
                                   "instagram://user?username=gloopfall", "twitter://user?screen_name=gloopfall",
                                   "https://www.instagram.com/gloopfall", "https://twitter.com/gloopfall"}));
}

TEST(Settings, SoundOffIsStoredAtOnceAndTheNextStartBeginsMuted) {
  // The folder outlives both games, and the inner block ends the first before the second starts on
  // the same files.
  test::TempFolder saves;
  {
    ThemedGame game(0, {}, &saves.Path());
    OpenSettings(game);
    ASSERT_TRUE(game.Tap("SettingsController.soundToggle"));
    ASSERT_TRUE(game.Tap("SettingsController.musicToggle"));
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(game.Runner().Session().GetPreferenceStore().GetInt("settingSoundEnabled", -1), 0);
    EXPECT_EQ(game.Runner().Session().GetPreferenceStore().GetInt("settingMusicEnabled", -1), 0);
    EXPECT_EQ(game.Report().at("preferences"),
              (nlohmann::json{{"soundEnabled", false}, {"musicEnabled", false}, {"notation", "names"}}));
  }
  ThemedGame next(0, {}, &saves.Path());
  const SoundManager& sound = *next.Runner().Session().Services().sound;
  EXPECT_TRUE(sound.IsMuted());
  EXPECT_FALSE(sound.IsMusicEnabled());
}

TEST(Settings, TheNotationCyclesShowsAtOnceOnTheBalanceAndSurvivesARestart) {
  RestoreNotation restore;
  test::TempFolder saves;
  // Both games get this, because each ThemedGame prepares the save again before it starts.
  const auto richSave = [](SaveStore& store) { store.Save<BigValueSaveType>("score", BigValue(1.5e7)); };
  const auto balance = [](ThemedGame& game) {
    return game.Object("TotalScoreUI.text").GetComponent<TextLabel>()->text;
  };
  const auto example = [](ThemedGame& game) {
    return game.Object("SettingsController.notationText").GetComponent<TextLabel>()->text;
  };
  {
    ThemedGame game(0, richSave, &saves.Path());
    EXPECT_EQ(balance(game), "15.00M");
    OpenSettings(game);
    EXPECT_EQ(example(game), "15.00M");
    // Three taps go round the cycle and the fourth shows that it wraps. Ending on scientific
    // matters: the names are the default, so a restart with them would not prove that anything was
    // stored. Engineering keeps the exponent a multiple of three, so 1.5e7 reads 15.00e6.
    const struct {
      const char* stored;
      const char* shown;
    } steps[] = {{"scientific", "1.50e7"}, {"engineering", "15.00e6"}, {"names", "15.00M"}, {"scientific", "1.50e7"}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.stored);
      ASSERT_TRUE(game.Tap("SettingsController.notation"));
      EXPECT_EQ(game.Runner().Session().GetPreferenceStore().GetString("settingNotation"), step.stored);
      // The panel's example is read before any frame runs, the balance label after one.
      EXPECT_EQ(example(game), step.shown);
      game.Frames(1);
      EXPECT_EQ(balance(game), step.shown) << "in the frame the notation changed";
    }
    EXPECT_EQ(game.Report().at("preferences").at("notation"), "scientific");
    EXPECT_EQ(game.Store().Load<BigValueSaveType>("score"), BigValue(1.5e7)) << "the saved balance is untouched";
  }
  // Without this the scientific notation would still be set from the first game, and the checks
  // below would pass even if the stored preference were never read.
  SetCurrentNumberNotation(NumberNotation::Names);  // a new process starts with the names
  ThemedGame next(0, richSave, &saves.Path());
  EXPECT_EQ(CurrentNumberNotation(), NumberNotation::Scientific);
  EXPECT_EQ(balance(next), "1.50e7");
  EXPECT_EQ(next.Report().at("preferences").at("notation"), "scientific");
}

TEST(Settings, AnUnknownStoredNotationShowsTheNamesAndSaysSo) {
  RestoreNotation restore;
  test::TempFolder saves;
  {
    // The block closes this store before the game opens the same folder.
    PreferenceStore preferences(saves.Path());
    preferences.SetString("settingNotation", "roman");
  }
  // The capture has to be in place before the game is built, since the stored notation is read and
  // reported during the start.
  log::Capture capture;
  ThemedGame game(0, {}, &saves.Path());
  EXPECT_EQ(CurrentNumberNotation(), NumberNotation::Names);
  EXPECT_TRUE(capture.Contains("the stored number notation 'roman' is unknown"));
}

}  // namespace
}  // namespace gf
