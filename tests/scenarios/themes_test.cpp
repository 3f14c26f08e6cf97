// Themes in the built-in game: what the first start writes, the theme shop's random purchases and rising price,
// the unlock presentation, the themes a social network unlocks, and the ball and turret taking every new theme.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/sprite_renderer.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/balls/ball_emitter_animator.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/shop/level_up_ui.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_shop_controller.h"
#include "game/themes/theme_unlock_ui.h"
#include "themed_game.h"

namespace gf {
namespace {

using test::ThemedGame;

// The sound category that the presentation silences while it is open; the skip-delay test sets,
// reads and compares its volume through this one name.
constexpr std::string_view kSoundFx = "Sound FX";

// Keeps the report's order. The purchase test compares the result as a vector although the themes
// are bought at random, so it relies on the report listing them in a fixed order and not in the
// order of purchase.
std::vector<std::string> Unlocked(ThemedGame& game) {
  std::vector<std::string> names;
  const nlohmann::json report = game.Report();
  for (const auto& entry : report.at("themesUnlocked")) names.push_back(entry.get<std::string>());
  return names;
}

// The named object must carry a TextLabel, because the component is used straight away.
std::string Text(ThemedGame& game, std::string_view label) {
  return game.Object(label).GetComponent<TextLabel>()->text;
}

// Reads the button's flag without pressing it, so a test that also cares about the effect of a
// press has to tap as well.
bool Interactable(ThemedGame& game, std::string_view button) {
  return game.Object(button).GetComponent<Button>()->interactable;
}

// Closes the unlock presentation the way a player does once it may be skipped: a tap, then its quarter second.
void SkipPresentation(ThemedGame& game) {
  // Must outlast the skip delay: the skip-delay test shows that a tap after 2.3 s is still
  // ignored.
  game.Seconds(2.4);
  // A failed ASSERT returns from this helper only, so the calling test carries on with its next
  // line.
  ASSERT_TRUE(game.Tap("ThemeUnlockUI.root"));
  game.Seconds(0.3);
  ASSERT_FALSE(game.Object("ThemeUnlockUI.root").ActiveSelf());
}

TEST(Themes, AFirstStartUnlocksDefaultAndLeavesTheCurrentThemeUnsaved) {
  ThemedGame game(0);
  EXPECT_TRUE(game.Store().HasKey("themeUnlocked_Default"));
  // With no key saved, the "Default" reported below comes from the fallback and not from the save.
  EXPECT_FALSE(game.Store().HasKey("currentTheme"));
  const nlohmann::json report = game.Report();
  EXPECT_EQ(report.at("theme"), "Default");
  EXPECT_EQ(report.at("themesUnlocked"), nlohmann::json::array({"Default"}));
  EXPECT_EQ(report.at("themeCost"), 100);
  std::multiset<std::string> kinds;
  for (const auto& theme : report.at("themes")) kinds.insert(theme.at("unlock").get<std::string>());
  // Seven is one default theme, three sold for gems and one for each of the three networks. The
  // lower bounds here leave room for more gem themes, but the purchase test names its three
  // exactly.
  EXPECT_GE(report.at("themes").size(), 7u);
  EXPECT_EQ(kinds.count("default"), 1u);
  EXPECT_GE(kinds.count("gems"), 3u);
  for (const char* network : {"facebook", "instagram", "twitter"}) EXPECT_EQ(kinds.count(network), 1u) << network;
  EXPECT_EQ(game.Game().BallWaveSpawner->BallTemplate().name, "Ball");
}

TEST(Themes, SettingTheCurrentThemeAgainStillAnnouncesAndSavesItAndUnknownNamesFallBackToDefault) {
  // The callback edits the save before the game reads it, so the game starts with a theme name it
  // does not know.
  ThemedGame game(0, [](SaveStore& store) { store.SaveString("currentTheme", "Retired"); });
  ThemeController& themes = *game.Game().ThemeController;
  EXPECT_EQ(themes.CurrentTheme(), "Default") << "a saved theme that is no longer in the game";
  int announced = 0;
  const Connection listening = themes.OnThemeChanged.Subscribe([&announced] { ++announced; });
  // Removing the key rules out a value written earlier, so finding "Default" below proves that
  // this very call saves, even though the theme does not change.
  game.Store().DeleteKey("currentTheme");
  themes.SetTheme("Default");
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(game.Store().LoadString("currentTheme"), "Default");
  // The capture has to exist before the call whose message it is to hold.
  log::Capture capture;
  themes.SetTheme("Nowhere");
  // The unknown name falls back to the theme that is already current, and that still counts as a
  // second announcement.
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(themes.CurrentTheme(), "Default");
  EXPECT_TRUE(capture.Contains("'Nowhere' has no ball and turret look"));
  EXPECT_FALSE(themes.IsUnlocked("Neon")) << "listed in the shop, never unlocked";
}

TEST(Themes, EachPurchaseCostsTenMoreFromWhenItsPresentationClosesUntilNoGemThemeIsLeft) {
  // The three purchases cost 100 + 110 + 120 = 330 and leave 670 gems, well above the next price
  // of 130. The button disabled at the end therefore cannot be explained by a lack of gems.
  ThemedGame game(1000);
  ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
  game.Seconds(0.4);
  int gems = 1000;
  std::set<std::string> bought;
  for (int price : {100, 110, 120}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(Text(game, "ThemeShopController.themeCostText"), std::to_string(price));
    ASSERT_TRUE(Interactable(game, "ThemeShopController.buyThemeButton"));
    ASSERT_TRUE(game.Tap("ThemeShopController.buyThemeButton"));
    gems -= price;
    EXPECT_EQ(game.Game().GemCounter->Gems(), gems);
    EXPECT_EQ(Text(game, "ThemeShopController.gemText"), std::to_string(gems));
    EXPECT_EQ(Text(game, "ThemeShopController.themeCostText"), std::to_string(price))
        << "the price stays until the presentation closes";
    ThemeShopController& shop = *game.Game().ThemeShopController;
    // The purchase is random, so the test learns what was bought from the shop's last unlocked
    // index into the theme list. It must be read in each round, before the next purchase changes
    // it.
    const std::string name =
        game.Game().ThemeController->ShopThemes()[static_cast<size_t>(shop.lastUnlockedIndex)].Name;
    // insert reports false for a name already in the set, which is how a repeated purchase shows
    // up.
    EXPECT_TRUE(bought.insert(name).second) << name << " was bought twice";
    EXPECT_NE(game.Game().ThemeController->CurrentTheme(), name) << "current only once the presentation closes";
    SkipPresentation(game);
    EXPECT_EQ(game.Game().ThemeController->CurrentTheme(), name);
    EXPECT_EQ(Text(game, "ThemeShopController.themeCostText"), std::to_string(price + 10));
  }
  // The order of purchase does not matter in a set: three different purchases have to use up the
  // three gem themes.
  EXPECT_EQ(bought, (std::set<std::string>{"Neon", "Candy", "Forest"})) << "never a theme a network unlocks";
  EXPECT_FALSE(Interactable(game, "ThemeShopController.buyThemeButton")) << "nothing left to sell for gems";
  // The tap's result is left unchecked, since what matters is that no gems are spent and no
  // presentation opens.
  game.Tap("ThemeShopController.buyThemeButton");
  game.Frames(2);
  EXPECT_EQ(game.Game().GemCounter->Gems(), gems);
  EXPECT_FALSE(game.Object("ThemeUnlockUI.root").ActiveSelf());
  EXPECT_EQ(Unlocked(game), (std::vector<std::string>{"Default", "Neon", "Candy", "Forest"}));
  // The price has risen after the last sale too: 100 + 3 × 10 = 130, with nothing left to buy.
  EXPECT_EQ(game.Report().at("themeCost"), 130);
}

TEST(Themes, ThePresentationIgnoresTapsForItsSkipDelayThenClosesOnTheFirstReleaseAndGivesTheEffectsBack) {
  ThemedGame game(300);
  // A volume other than full shows that closing gives back the player's own setting and does not
  // just reset it to 1.
  game.Runner().Session().Services().sound->SetCategoryVolume(kSoundFx, 0.8f);
  ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
  game.Seconds(0.4);
  ASSERT_TRUE(game.Tap("ThemeShopController.buyThemeButton"));
  SoundManager& sound = *game.Runner().Session().Services().sound;
  EXPECT_EQ(sound.GetCategoryVolume(kSoundFx), 0.f);
  EXPECT_EQ(game.Sounds().CountOf("ThemeUnlock"), 1u);
  EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array({"ThemeShopController", "ThemeUnlockUI"}));
  game.Seconds(2.3);
  EXPECT_TRUE(game.Tap("ThemeUnlockUI.root")) << "the presentation covers the screen";
  // Longer than the quarter second a close takes, so a presentation still active here did ignore
  // the early tap. It also brings the time to 2.8 s, past the skip delay, for the next tap.
  game.Seconds(0.5);
  EXPECT_TRUE(game.Object("ThemeUnlockUI.root").ActiveSelf()) << "2.3 s: too early to skip";
  EXPECT_EQ(sound.GetCategoryVolume(kSoundFx), 0.f);
  ASSERT_TRUE(game.Tap("ThemeUnlockUI.root"));
  // Read before any further wait, which ties the return of the volume to the start of the close
  // and not to its end.
  EXPECT_FLOAT_EQ(sound.GetCategoryVolume(kSoundFx), 0.8f) << "given back as the presentation starts to close";
  game.Seconds(0.3);
  EXPECT_FALSE(game.Object("ThemeUnlockUI.root").ActiveSelf());
  // What the presentation spawned for the theme must be gone, or it would pile up with each
  // unlock.
  EXPECT_EQ(game.Object("ThemeUnlockUI.spawnParent").ChildCount(), 0u);
  EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array({"ThemeShopController"}));
}

TEST(Themes, TheDotCanShowWhileTheBuyButtonCannotBePressed) {
  struct Case {
    const char* why;
    int gems;
    std::vector<std::string> unlocked;
    // The dot compares the gems with the base price of 100 and needs some theme still locked, even
    // one that only a network unlocks.
    bool dot;
    // Buying compares the gems with the current price and needs a gem theme still locked. With
    // Neon owned the price is 110, so 105 gems light the dot (105 >= 100) but cannot buy (105 <
    // 110).
    bool buy;
  };
  const Case cases[] = {
      {"the gems reach the base price only", 105, {"Neon"}, true, false},
      {"only themes of the networks are left", 500, {"Neon", "Candy", "Forest"}, true, false},
      {"short of the base price", 99, {}, false, false},
      {"everything unlocked", 500, {"Neon", "Candy", "Forest", "Ocean", "Sunset", "Galaxy"}, false, false},
      {"a purchase within reach", 100, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ThemedGame game(c.gems, [&c](SaveStore& store) {
      // Written before the start, so the price and the dot are worked out from these flags without
      // any purchase being made.
      for (const std::string& name : c.unlocked) store.SaveBool("themeUnlocked_" + name, true);
    });
    game.Frames(2);
    EXPECT_EQ(game.Object("ThemeShopButton.notification").ActiveSelf(), c.dot);
    ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
    game.Seconds(0.4);
    EXPECT_EQ(Interactable(game, "ThemeShopController.buyThemeButton"), c.buy);
  }
}

TEST(Themes, ANetworksThemeUnlocksOnceWhenThePlayerComesBackFromItsPage) {
  ThemedGame game(0);
  ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
  game.Seconds(0.4);
  ASSERT_TRUE(game.Tap("ThemeShopItem.Ocean.social"));
  game.Frames(3);
  EXPECT_EQ(game.Report().at("links"), nlohmann::json::array({"fb://page/000000000000000"}));
  // The pause and return stand for the player leaving for the network's app and coming back; the
  // theme unlocks on the return, not on the tap.
  game.GetScene().SendApplicationPause(true);
  game.GetScene().SendApplicationPause(false);
  EXPECT_TRUE(game.Game().ThemeController->IsUnlocked("Ocean"));
  EXPECT_TRUE(game.Object("ThemeUnlockUI.root").ActiveSelf());
  // Further trips away, by focus and by pause, must find no unlock still pending, or the
  // presentation and its sound would come twice.
  game.GetScene().SendApplicationFocus(false);
  game.GetScene().SendApplicationFocus(true);
  game.GetScene().SendApplicationPause(true);
  game.GetScene().SendApplicationPause(false);
  EXPECT_EQ(game.Sounds().CountOf("ThemeUnlock"), 1u) << "one unlock, one presentation";
  SkipPresentation(game);
  EXPECT_EQ(game.Game().ThemeController->CurrentTheme(), "Ocean");
  EXPECT_EQ(game.Report().at("links"), nlohmann::json::array({"fb://page/000000000000000"}))
      << "the player left for the app: no web page on top";
  EXPECT_EQ(game.Report().at("themeCost"), 100) << "a network's theme leaves the price alone";
  EXPECT_FALSE(game.Object("ThemeShopItem.Ocean.social").ActiveSelf());
  EXPECT_TRUE(game.Object("ThemeShopItem.Ocean.select").ActiveSelf());
}

TEST(Themes, TheBallAndTheTurretTakeTheThemeAtStartAndOnEveryChange) {
  ThemedGame game(0, [](SaveStore& store) {
    ThemedGame::EmptyBoard(store);  // no completed wave holds the balls
    store.SaveString("currentTheme", "Candy");
    store.SaveBool("themeUnlocked_Candy", true);
    // Galaxy is not sold for gems, but the saved flag alone is enough to make it selectable.
    store.SaveBool("themeUnlocked_Galaxy", true);
  });
  GameController& controller = game.Game();
  // Looks the renderer up on each call, so the checks after the theme change hold no pointer from
  // before it.
  const auto base = [&game] { return game.Object("Turret").GetComponent<SpriteRenderer>(); };
  const auto barrel = [&game] { return game.Object("Turret.barrel").GetComponent<SpriteRenderer>(); };
  // Nothing has been tapped yet, so these looks come from the saved theme being applied at the
  // start.
  EXPECT_EQ(controller.BallWaveSpawner->BallTemplate().name, "BallCandy");
  EXPECT_EQ(base()->sprite, "turret.base.dots");
  EXPECT_EQ(barrel()->sprite, "turret.barrel.cone");
  EXPECT_EQ(base()->color, Color::FromHex(0xcc5de8));
  ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
  game.Seconds(0.4);
  EXPECT_FALSE(Interactable(game, "ThemeShopItem.Candy.select")) << "the current theme";
  EXPECT_FALSE(Interactable(game, "ThemeShopItem.Neon.select")) << "locked";
  ASSERT_TRUE(game.Tap("ThemeShopItem.Galaxy.select"));
  EXPECT_EQ(controller.ThemeController->CurrentTheme(), "Galaxy");
  EXPECT_EQ(game.Store().LoadString("currentTheme"), "Galaxy");
  EXPECT_EQ(game.Sounds().CountOf("ButtonPress"), 1u);
  EXPECT_EQ(controller.BallWaveSpawner->BallTemplate().name, "BallGalaxy");
  EXPECT_EQ(barrel()->sprite, "turret.barrel.triple");
  EXPECT_EQ(base()->color, Color::FromHex(0x5f3dc4));
  EXPECT_TRUE(game.Object("ThemeShopItem.Galaxy.selectedIcon").ActiveSelf());
  EXPECT_FALSE(game.Object("ThemeShopItem.Candy.selectedIcon").ActiveSelf());
  ASSERT_TRUE(game.Tap("ThemeShopController.close"));
  game.Seconds(4);
  bool galaxyBall = false;
  // Fired balls are matched by the object name "Ball", although the template is now "BallGalaxy";
  // the sprite is what tells the theme. One match among the balls in the scene is enough.
  game.GetScene().ForEachObject([&galaxyBall](SceneObject& object) {
    if (const SpriteRenderer* ball = object.Name() == "Ball" ? object.GetComponent<SpriteRenderer>() : nullptr)
      galaxyBall = galaxyBall || ball->sprite == "ball.checker";
  });
  EXPECT_TRUE(galaxyBall) << "a ball fired after the change wears the new theme";
}

TEST(Themes, TheGemVideoPaysTwentyFiveGemsOnlyWhenWatched) {
  for (const ScriptedAdAnswer answer : {ScriptedAdAnswer::Complete, ScriptedAdAnswer::Cancel}) {
    // A new game for each answer starts the gems and the analytics afresh, so the counts below
    // belong to one video.
    ThemedGame game(10);
    ASSERT_TRUE(game.Tap("ThemeShopButton.button"));
    game.Seconds(0.4);
    ASSERT_TRUE(game.Object("ThemeShopController.extraGemsButton").ActiveSelf());
    // The answer has to be queued before the tap that asks for the video.
    game.Runner().Session().ScriptedAds()->AnswerNext(answer);
    ASSERT_TRUE(game.Tap("ThemeShopController.extraGemsButton"));
    game.Seconds(3);
    const bool paid = answer == ScriptedAdAnswer::Complete;
    // A watched video gives 10 + 25 = 35; a cancelled one leaves the 10.
    EXPECT_EQ(game.Game().GemCounter->Gems(), paid ? 35 : 10);
    EXPECT_EQ(Text(game, "ThemeShopController.gemText"), paid ? "35" : "10");
    int shown = 0;
    int complete = 0;
    const nlohmann::json report = game.Report();
    for (const auto& event : report.at("analytics")) {
      // Events without an eventId read as an empty string and match nothing; each comparison adds
      // 0 or 1. Shown is expected for both answers, Complete only for the watched video.
      shown += event.value("eventId", "") == "RewardedVideos:Shown:GemBoost";
      complete += event.value("eventId", "") == "RewardedVideos:Complete:GemBoost";
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(complete, paid ? 1 : 0);
  }
}

TEST(Themes, TheLevelUpScreenWaitsWhileEitherShopIsOpenAndShowsOnceItCloses) {
  struct Case {
    const char* open;
    const char* close;
    const char* panel;
  };
  for (const Case& shop : {Case{"ShopButtonUI.button", "ShopController.close", "ShopController"},
                           Case{"ThemeShopButton.button", "ThemeShopController.close", "ThemeShopController"}}) {
    SCOPED_TRACE(shop.panel);
    ThemedGame game(0);
    ASSERT_TRUE(game.Tap(shop.open));
    game.Seconds(0.5);
    // The level-up comes while the shop is open, and the wait after it gives the screen time to
    // appear if nothing held it back.
    game.Game().ForceLevelUp();
    game.Seconds(3);
    EXPECT_FALSE(game.Game().LevelUpUI->IsOpen()) << "the screen waits for the shop";
    EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array({shop.panel}));
    ASSERT_TRUE(game.Tap(shop.close));
    game.Seconds(0.5);
    EXPECT_TRUE(game.Game().LevelUpUI->IsOpen()) << "the closed shop lets the screen open";
    // The level-up was not repeated after the close, so the screen that opens is the one that was
    // held back, and the shop is no longer among the panels.
    EXPECT_EQ(game.Report().at("panels"), nlohmann::json::array({"LevelUpUI"}));
  }
}

}  // namespace
}  // namespace gf
