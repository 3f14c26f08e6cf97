/*
 * Checks an ad network whose answers are set in advance, so that a test can decide how the next
 * show ends. An answer given for the next show takes precedence over the default and is used up by
 * that show, except "none", which stays in force and withholds ads until another answer replaces
 * it. As with a real network, requests are answered in a later scene tick, so each test ticks
 * before reading the recorded states.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ad_state_recorder.h"
#include "engine/core/scene.h"
#include "engine/services/scripted_ad_network.h"

namespace gf {
namespace {

using States = std::vector<std::string>;

// Starts each test with one ad fetched and an empty record. The network is declared last and so
// destroyed first, before the scene and recorder it refers to.
struct ScriptedAds {
  Scene scene;
  test::AdStateRecorder recorder{scene};
  ScriptedAdNetwork network{scene};

  ScriptedAds() {
    network.SetRewardedListener(recorder.Listener());
    network.Start("0123456789abcdef0123456789abcdef", 1);
    network.FetchRewarded();
    scene.Tick();
    recorder.entries.clear();
  }
};

TEST(ScriptedAdNetwork, AnswersTheNextShowAsToldAndThenFallsBackToTheDefault) {
  struct Case {
    const char* word;
    States states;
    RewardedOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"complete",
       {"show", "audio_starting", "audio_finished", "hide", "incentivized_result_complete"},
       RewardedOutcome::Completed},
      {"cancel",
       {"show", "audio_starting", "audio_finished", "hide", "incentivized_result_incomplete"},
       RewardedOutcome::Cancelled},
      {"fail", {"failed"}, RewardedOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ScriptedAds ads;
    // The default differs from "complete" and "fail", so those cases show that the told answer
    // wins over it.
    ads.network.SetDefaultAnswer(ScriptedAdAnswer::Cancel);
    ads.network.AnswerNext(*ParseScriptedAdAnswer(c.word));
    ASSERT_TRUE(ads.network.IsRewardedAvailable());

    std::optional<RewardedOutcome> outcome;
    const int64_t requested = ads.scene.Time().frameCount;
    ads.network.ShowRewarded([&](RewardedOutcome result) { outcome = result; });
    EXPECT_TRUE(ads.recorder.entries.empty()) << "nothing is reported from inside the call";
    // Without a set playFrames an ad is over within three ticks, so all its states have arrived by
    // then.
    for (int i = 0; i < 3; ++i) ads.scene.Tick();
    EXPECT_EQ(ads.recorder.States(), c.states);
    EXPECT_EQ(ads.recorder.entries.front().frame, requested + 1);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(ads.network.AnswerInForce(), ScriptedAdAnswer::Cancel) << "the told answer is used up";
    EXPECT_FALSE(ads.network.IsRewardedAvailable()) << "the shown ad must be fetched again";
  }
}

TEST(ScriptedAdNetwork, AnAdPlaysForItsFramesBetweenShowAndHide) {
  ScriptedAds ads;
  ads.network.playFrames = 30;
  ads.network.ShowRewarded({});
  ads.scene.Tick();
  EXPECT_EQ(ads.recorder.TakeStates(), (States{"show", "audio_starting"}));
  EXPECT_TRUE(ads.network.IsShowing());
  // With 30 play frames, the 29 ticks after "show" report nothing and the 30th ends the ad.
  for (int i = 0; i < 29; ++i) ads.scene.Tick();
  EXPECT_TRUE(ads.recorder.entries.empty());
  ads.scene.Tick();
  EXPECT_EQ(ads.recorder.TakeStates(), (States{"audio_finished", "hide", "incentivized_result_complete"}));
  EXPECT_FALSE(ads.network.IsShowing());
}

TEST(ScriptedAdNetwork, NoneKeepsEverythingUnreadyUntilAnotherAnswerIsSet) {
  ScriptedAds ads;
  ads.network.AnswerNext(ScriptedAdAnswer::None);
  EXPECT_FALSE(ads.network.IsRewardedAvailable()) << "even the ad fetched before is not offered";

  ads.network.ShowRewarded({});
  for (int i = 0; i < 600; ++i) ads.scene.Tick();
  // One "failed" in 600 frames: the show is answered once and not tried again.
  EXPECT_EQ(ads.recorder.TakeStates(), States{"failed"});
  EXPECT_EQ(ads.network.AnswerInForce(), ScriptedAdAnswer::None) << "no show can use a none up";

  ads.network.AnswerNext(ScriptedAdAnswer::Complete);
  // The failed show did not use up the ad fetched by the fixture, so it is offered again without a
  // new fetch.
  EXPECT_TRUE(ads.network.IsRewardedAvailable());
}

TEST(ScriptedAdNetwork, AFetchUnderNoneIsFilledInTheFrameAfterTheAnswerChanges) {
  ScriptedAds ads;
  ads.network.AnswerNext(ScriptedAdAnswer::Fail);
  ads.network.ShowRewarded({});  // uses up the fetched ad
  ads.scene.Tick();
  ads.network.AnswerNext(ScriptedAdAnswer::None);
  ads.network.FetchRewarded();
  for (int i = 0; i < 100; ++i) ads.scene.Tick();
  // The "failed" comes from the show. The fetch made under "none" stays pending and reports
  // neither a fill nor a failure.
  EXPECT_EQ(ads.recorder.TakeStates(), States{"failed"});

  ads.network.AnswerNext(ScriptedAdAnswer::Complete);
  // Changing the answer does not fill the pending fetch inside the call; that takes the next tick.
  EXPECT_FALSE(ads.network.IsRewardedAvailable());
  ads.scene.Tick();
  EXPECT_EQ(ads.recorder.TakeStates(), States{"available"});
  EXPECT_TRUE(ads.network.IsRewardedAvailable());
  // One fetch from the fixture and one from this test. Filling the pending one later does not
  // count as another request.
  EXPECT_EQ(ads.network.FetchRequests(), 2);
}

TEST(ScriptedAdNetwork, ReadsTheScriptsWords) {
  EXPECT_EQ(ParseScriptedAdAnswer("complete"), ScriptedAdAnswer::Complete);
  EXPECT_EQ(ParseScriptedAdAnswer("cancel"), ScriptedAdAnswer::Cancel);
  EXPECT_EQ(ParseScriptedAdAnswer("fail"), ScriptedAdAnswer::Fail);
  EXPECT_EQ(ParseScriptedAdAnswer("none"), ScriptedAdAnswer::None);
  // Words must match in case too. Anything else gives no answer instead of a default one.
  EXPECT_EQ(ParseScriptedAdAnswer("Complete"), std::nullopt);
  EXPECT_EQ(ParseScriptedAdAnswer(""), std::nullopt);
}

}  // namespace
}  // namespace gf
