// The frenzy of the built-in game, bought the way a player buys it: a script taps the frenzy button, and the
// rewarded request goes through the scene's own ad controller and loading screen to the scripted network.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/run_script.h"
#include "engine/core/scene.h"
#include "engine/services/date_time.h"
#include "engine/store/save_store.h"
#include "game/ads/ad_loader_ui.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/frenzy_button_ui.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

int CountEvents(const nlohmann::json& report, std::string_view eventId) {
  int count = 0;
  for (const nlohmann::json& event : report.at("analytics")) count += event.value("eventId", "") == eventId;
  return count;
}

// A headless game at wave 3, the first that offers the frenzy, with the tutorial behind the player, that has played
// the script for the seconds given; null (with a failure) when it could not run.
std::unique_ptr<HeadlessRunner> PlayFromWaveThree(int seconds, const std::string& scriptText) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = seconds * 60;
  options.seed = 7;
  options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
  const ScriptParse script = ParseScript(scriptText, "s.txt");
  if (script.error) {
    ADD_FAILURE() << *script.error;
    return nullptr;
  }
  auto runner = std::make_unique<HeadlessRunner>(options, script.commands);
  if (const auto failure = runner->Prepare()) {
    ADD_FAILURE() << *failure;
    return nullptr;
  }
  SaveStore& store = runner->Session().GetSaveStore();
  EXPECT_TRUE(store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 3));
  EXPECT_TRUE(store.SaveBool(GameController::SAVEKEY_TUTORIAL, true));
  if (const auto failure = runner->Run()) {
    ADD_FAILURE() << *failure;
    return nullptr;
  }
  return runner;
}

TEST(FrenzyByAd, TheTappedButtonStartsAFrenzyOnlyWhenTheAdIsWatchedToTheEnd) {
  struct Case {
    const char* answer;  // how the network answers the request
    bool frenzy;
  };
  for (const Case& c : {Case{"complete", true}, Case{"cancel", false}, Case{"fail", false}}) {
    SCOPED_TRACE(c.answer);
    const std::unique_ptr<HeadlessRunner> played =
        PlayFromWaveThree(3, fmt::format("0.5 ad {}\n1 tap FrenzyButtonUI.button\n", c.answer));
    ASSERT_NE(played, nullptr);
    HeadlessRunner& runner = *played;

    const nlohmann::json report = runner.Report();
    ASSERT_EQ(report.at("script").size(), 2u);
    EXPECT_EQ(report.at("script")[1].at("result"), "tapped") << "the button was offered and took the tap";
    GameController& game = *runner.Session().Controller();
    ASSERT_EQ(game.BallWaveSpawner->CurrentWave(), 3);
    EXPECT_EQ(game.BallEmitter->IsFrenzy(), c.frenzy);
    EXPECT_EQ(CountEvents(report, "RewardedVideos:Complete:Frenzy"), c.frenzy ? 1 : 0);
    if (c.frenzy) {
      EXPECT_GT(game.BallEmitter->TimeRemaining(), 27.f) << "about two seconds of a 30 s frenzy ran";
    }
    const SceneObject* button = runner.Session().GetScene().FindByName("FrenzyButtonUI.button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ActiveSelf(), !c.frenzy) << "offered again after an ad that paid nothing";
    EXPECT_FALSE(game.AdLoaderUI->ScreenStatus()) << "the loading screen hid with the answer";
    EXPECT_TRUE(game.IsRunning()) << "the game is not left paused";
  }
}

// The cooldown after a frenzy (90 s of trusted-clock time in the built-in tuning) is not undone by closing and
// reopening the game; once the clock has passed its end the offer returns.
TEST(FrenzyByAd, TheCooldownAfterAFrenzySurvivesARestart) {
  struct Case {
    const char* clockMove;  // between the frenzy's end and the restart
    bool cooldownAfterRestart;
  };
  for (const Case& c : {Case{"", true}, Case{"35 clock +100\n", false}}) {
    SCOPED_TRACE(c.clockMove);
    const std::unique_ptr<HeadlessRunner> played =
        PlayFromWaveThree(40, fmt::format("0.5 ad complete\n1 tap FrenzyButtonUI.button\n{}36 restart\n", c.clockMove));
    ASSERT_NE(played, nullptr);
    HeadlessRunner& runner = *played;

    const nlohmann::json report = runner.Report();
    EXPECT_EQ(CountEvents(report, "RewardedVideos:Complete:Frenzy"), 1) << "the frenzy was bought";
    EXPECT_EQ(report.at("sessions"), 2);
    SceneObject* owner = runner.Session().GetScene().FindByName("FrenzyButtonUI");
    const FrenzyButtonUI* frenzyButton = owner ? owner->GetComponent<FrenzyButtonUI>() : nullptr;
    ASSERT_NE(frenzyButton, nullptr);
    EXPECT_EQ(frenzyButton->IsCooldown(), c.cooldownAfterRestart);
    const SceneObject* button = runner.Session().GetScene().FindByName("FrenzyButtonUI.button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ActiveSelf(), !c.cooldownAfterRestart);
    if (c.cooldownAfterRestart) {
      EXPECT_GT(frenzyButton->CooldownRemaining(), 80.f) << "the cooldown went on from where it was";
    }
  }
}

}  // namespace
}  // namespace gf
