/*
 * Checks how the ad controller starts the network, keeps a rewarded ad fetched and turns display
 * states into events, callbacks, pauses and new fetches. The fixture writes events and callbacks
 * into one journal, so the tests compare their order as well as their presence. Some tests let the
 * scripted network play a whole show over several ticks; others pass a state straight to the
 * controller to see its effect alone. Options such as showAds, uses and automaticPreloading are
 * set before Run, which initialises the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_scene.h"
#include "engine/core/log.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/sound_manager.h"

namespace gf {
namespace {

// The ad controller over the scripted network, with its events and callbacks written down in order.
struct ControllerAds : test::AdScene<ScriptedAdNetwork> {
  std::vector<std::string> journal;
  // Keeps the subscriptions for the fixture's lifetime. As a member of the derived class it is
  // destroyed before the base, while the controller's events still exist.
  std::vector<Connection> connections;

  ControllerAds() {
    // The name is captured by value because the subscription outlives this call.
    const auto note = [this](PlainEvent& event, std::string name) {
      connections.push_back(event.Subscribe([this, name] { journal.push_back(name); }));
    };
    note(ads.onRewardedViewed, "onRewardedViewed");
    note(ads.onRewardedCancel, "onRewardedCancel");
    note(ads.onShow, "onShow");
    note(ads.onHide, "onHide");
    note(ads.onFailShow, "onFailShow");
    note(ads.onAvailable, "onAvailable");
    note(ads.onPreloadFail, "onPreloadFail");
    connections.push_back(ads.onAudio.Subscribe([this](bool on) { journal.push_back(on ? "audio on" : "audio off"); }));
  }
  // Makes a callback that records its label and the value it received, for example "first(true)".
  IAdController::ResultCallback Note(std::string name) {
    return [this, name](bool value) { journal.push_back(name + "(" + (value ? "true" : "false") + ")"); };
  }
  // Starts the game and lets the first fetch come in.
  void Run() {
    // Initialising asks for the preloaded ad and the tick delivers it. Clearing the journal
    // afterwards drops the events of that start, so a test sees just what it causes itself.
    Initialize();
    Tick();
    journal.clear();
  }
};

using Journal = std::vector<std::string>;

TEST(MediatedAdController, StartsTheSdkOnceWithTheConfiguredAccountAndKeepsAnAdFetched) {
  // Created before the fixture so that messages logged during the start are captured too.
  log::Capture capture;
  ControllerAds ads;
  ads.Run();
  EXPECT_TRUE(ads.network->IsStarted());
  EXPECT_EQ(ads.network->PublisherId(), test::kPublisherId);
  EXPECT_EQ(ads.network->NetworkKey(), std::string(86, 'k'));
  EXPECT_EQ(ads.network->StartOption(), 1);
  EXPECT_EQ(ads.network->FetchRequests(), 1) << "automatic preloading fetched a rewarded ad";
  EXPECT_TRUE(ads.ads.IsIncentivizedAvailable());

  ads.ads.Initialize(ads.controller);  // a restart initialises it again
  EXPECT_FALSE(capture.Contains("refused to start")) << "the SDK is started once per process";

  ASSERT_TRUE(ads.ads.ShowIncentivized(ads.Note("callback")));
  // Three ticks cover the show, its result and the arrival of the next ad, which accounts for the
  // final onAvailable.
  ads.Tick(3);
  EXPECT_EQ(ads.journal, (Journal{"onShow", "onHide", "callback(true)", "onRewardedViewed", "onAvailable"}))
      << "the next ad is fetched right after the result";
}

TEST(MediatedAdController, WithShowAdsOffTheSdkIsNeverStartedNorAskedForAnything) {
  ControllerAds ads;
  ads.ads.showAds = false;
  ads.Run();
  EXPECT_FALSE(ads.network->IsStarted());
  // An explicit preload must be held back by showAds as well, not just the automatic one.
  ads.ads.PreloadAds(IAdController::Preload::Incentivized);
  EXPECT_EQ(ads.network->FetchRequests(), 0);
  EXPECT_FALSE(ads.ads.IsIncentivizedAvailable());
  EXPECT_FALSE(ads.ads.ShowIncentivized(ads.Note("callback")));
}

TEST(MediatedAdController, FetchesOnlyWhatIsBothPreloadedAndUsed) {
  ControllerAds ads;
  // Here Incentivized is missing from the preloading list; in the second half it is preloaded but
  // missing from uses. Either way no rewarded ad is fetched.
  ads.ads.automaticPreloading = IAdController::Preload::Video;
  ads.Run();
  EXPECT_EQ(ads.network->FetchRequests(), 0);

  ControllerAds unused;
  unused.ads.uses = IAdController::Preload::Video;
  unused.Run();
  EXPECT_EQ(unused.network->FetchRequests(), 0);
  // A state passed in directly still acts, pausing the game and raising onShow. The fetch made on
  // the network itself afterwards leaves no entry, since its states don't reach the controller.
  unused.ads.AdState("show", "default", IAdController::Preload::Incentivized);
  EXPECT_TRUE(unused.controller.IsPaused());
  unused.network->FetchRewarded();
  unused.Tick(2);
  EXPECT_EQ(unused.journal, Journal{"onShow"}) << "without Incentivized in uses no display listener is set";
}

TEST(MediatedAdController, RefusesAShowWhenNothingIsReadyAndKeepsThePendingCallbacks) {
  ControllerAds ads;
  ads.Run();
  ASSERT_TRUE(ads.ads.ShowIncentivized(ads.Note("first")));
  // With no ad ready the second request is refused while the first is still waiting for its
  // result. Storing the new callbacks before checking for an ad would lose "first". The same
  // answer leaves the follow-up fetch empty, so no onAvailable ends the journal.
  ads.network->AnswerNext(ScriptedAdAnswer::None);
  EXPECT_FALSE(ads.ads.ShowIncentivized(ads.Note("second"), ads.Note("second failback")));
  ads.Tick(3);
  EXPECT_EQ(ads.journal, (Journal{"onShow", "onHide", "first(true)", "onRewardedViewed"}));
}

TEST(MediatedAdController, ActsOnEachDisplayStateAsTheSdkSpellsIt) {
  struct Case {
    const char* state;
    Journal journal;
    bool paused;
    int fetches;  // fetch requests the state causes
  };
  // States are matched exactly: "show" pauses the game while "Show" does nothing. Failures raise
  // their event before the callback, results call the callback before the event. The failure
  // callback gets false for "failed" but true for "fetch_failed". Each of these four endings asks
  // for one new fetch.
  const std::vector<Case> cases = {
      {"loaded", {}, false, 0},
      {"error", {}, false, 0},
      {"click", {}, false, 0},
      {"", {}, false, 0},
      {"Show", {}, false, 0},
      {"show", {"onShow"}, true, 0},
      {"hide", {"onHide"}, false, 0},
      {"available", {"onAvailable"}, false, 0},
      {"failed", {"onFailShow", "failback(false)"}, false, 1},
      {"fetch_failed", {"onPreloadFail", "failback(true)"}, false, 1},
      {"incentivized_result_complete", {"callback(true)", "onRewardedViewed"}, false, 1},
      {"incentivized_result_incomplete", {"callback(false)", "onRewardedCancel"}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ControllerAds ads;
    // Without automatic preloading the fetch count is still 0 after Run, so the number checked
    // below comes from the state alone.
    ads.ads.automaticPreloading = IAdController::Preload::None;
    ads.Run();
    // The callbacks are set directly, because a real show would add states of its own to the
    // journal.
    ads.ads.incentivizedCallback = ads.Note("callback");
    ads.ads.incentivizedCallbackFailure = ads.Note("failback");
    ads.ads.AdStateIncentivized(c.state, "default");
    EXPECT_EQ(ads.journal, c.journal);
    EXPECT_EQ(ads.controller.IsPaused(), c.paused);
    EXPECT_EQ(ads.network->FetchRequests(), c.fetches);
  }
}

TEST(MediatedAdController, ReportsTheAdsAudioOnlyWhenTheGameHasASoundManager) {
  ControllerAds ads;
  ads.Run();
  // No sound manager is set yet, so both audio states pass without an event.
  ads.ads.AdStateIncentivized("audio_starting", "default");
  ads.ads.AdStateIncentivized("audio_finished", "default");
  EXPECT_TRUE(ads.journal.empty());

  SoundManager sound(std::make_unique<QuietSoundOutput>());
  ads.controller.services.sound = &sound;
  ads.ads.AdStateIncentivized("audio_starting", "default");
  ads.ads.AdStateIncentivized("audio_finished", "default");
  EXPECT_EQ(ads.journal, (Journal{"audio on", "audio off"}));
  // The sound manager is declared after the fixture and destroyed before it, so the controller's
  // pointer to it is cleared first.
  ads.controller.services.sound = nullptr;
}

TEST(MediatedAdController, EachCallbackIsCalledOnceAndResultsWithoutARequestCallNothing) {
  ControllerAds ads;
  ads.ads.automaticPreloading = IAdController::Preload::None;
  ads.Run();
  // A result without a pending request: the event and a new fetch, no callback.
  ads.ads.AdStateIncentivized("incentivized_result_complete", "default");
  EXPECT_EQ(ads.journal, Journal{"onRewardedViewed"});
  EXPECT_EQ(ads.network->FetchRequests(), 1);

  ads.journal.clear();
  ads.ads.incentivizedCallback = ads.Note("callback");
  ads.ads.AdStateIncentivized("incentivized_result_complete", "default");
  // The first result used up the callback, so the second raises just the event.
  ads.ads.AdStateIncentivized("incentivized_result_complete", "default");
  EXPECT_EQ(ads.journal, (Journal{"callback(true)", "onRewardedViewed", "onRewardedViewed"}));

  // "failed" answers the failure callback and leaves the result callback for a later result.
  ads.journal.clear();
  ads.ads.incentivizedCallback = ads.Note("callback");
  ads.ads.incentivizedCallbackFailure = ads.Note("failback");
  ads.ads.AdStateIncentivized("failed", "default");
  // The failure callback was spent on the first "failed", so this one leaves only onFailShow. The
  // result callback is still held and answers the incomplete result below.
  ads.ads.AdStateIncentivized("failed", "default");
  ads.ads.AdStateIncentivized("incentivized_result_incomplete", "default");
  EXPECT_EQ(ads.journal,
            (Journal{"onFailShow", "failback(false)", "onFailShow", "callback(false)", "onRewardedCancel"}));
}

TEST(MediatedAdController, AResultEndsItsRequestSoALaterFetchFailureAnswersNobody) {
  ControllerAds ads;
  ads.Run();
  ASSERT_TRUE(ads.ads.ShowIncentivized(ads.Note("callback"), ads.Note("failback")));
  // Two ticks reach the result but stop before the next ad comes in, so the failure below is the
  // first news of that fetch.
  ads.Tick(2);
  // A failure callback still held would be called with true here. Its absence from the journal
  // shows that the result cleared both callbacks of its request.
  ads.ads.AdStateIncentivized("fetch_failed", "default");
  EXPECT_EQ(ads.journal, (Journal{"onShow", "onHide", "callback(true)", "onRewardedViewed", "onPreloadFail"}));
}

}  // namespace
}  // namespace gf
