/*
 * Drives the local ad network through fetching, showing and closing rewarded ads inside a real
 * scene, with an overlay that can be pressed. Nothing happens between ticks: a call only makes a
 * request, and the states and the outcome arrive during a later scene tick. The tests therefore
 * alternate calls and ticks, and compare the recorded states with the frames they came in. A fixed
 * seed makes the random fills repeatable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ad_state_recorder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "engine/services/local_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

using States = std::vector<std::string>;

// A started network with a recorder attached. The listener captures the recorder's address, so a
// LocalAds must stay where it was built. Members are destroyed in reverse order, so the network
// goes before the recorder and scene it uses.
struct LocalAds {
  Scene scene;
  test::AdStateRecorder recorder{scene};
  std::optional<LocalAdNetwork> network;

  explicit LocalAds(LocalAdNetworkDef def) {
    network.emplace(scene, def);
    network->SetRewardedListener(recorder.Listener());
    network->SetNetworkKey("test-key");
    network->Start("0123456789abcdef0123456789abcdef", 1);
  }
  // Turns seconds into frames at 60 per second, rounded to the nearest: 0.5 seconds is 30 ticks.
  // The result is right only while a scene tick lasts 1/60 second.
  void TickSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  // Gives the fetch at most 600 frames, then drops the recorded states so that a test sees only
  // what its own show causes. A failed ASSERT here leaves this helper but not the calling test.
  void FetchUntilReady() {
    network->FetchRewarded();
    for (int i = 0; i < 600 && !network->IsRewardedAvailable(); ++i) scene.Tick();
    ASSERT_TRUE(network->IsRewardedAvailable());
    recorder.entries.clear();
  }
  // Looks the label up on each call and returns null when there is no overlay, because the overlay
  // is destroyed with its ad and a kept pointer would dangle.
  TextLabel* Countdown() const {
    SceneObject* object = scene.FindByName("AdOverlay.countdown");
    return object ? object->GetComponent<TextLabel>() : nullptr;
  }
};

// With no fetch delay an answer comes in the next frame. Tests that need a wait or a fill rate
// change the returned copy.
LocalAdNetworkDef QuickDef() {
  LocalAdNetworkDef def;
  def.fetchDelaySeconds = 0;
  def.seed = 1;
  return def;
}

TEST(LocalAdNetwork, ReportsEveryStateInALaterFrameThanTheCallThatCausedIt) {
  LocalAdNetworkDef def = QuickDef();
  def.fetchDelaySeconds = 1;
  LocalAds ads(def);
  ads.scene.Tick();

  ads.network->FetchRewarded();
  EXPECT_TRUE(ads.recorder.entries.empty());
  ads.TickSeconds(0.5);
  EXPECT_TRUE(ads.recorder.entries.empty()) << "the fetch delay is one second of real time";
  ads.TickSeconds(0.5);
  ASSERT_EQ(ads.recorder.States(), States{"available"});
  EXPECT_EQ(ads.recorder.entries[0].tag, "default");
  EXPECT_TRUE(ads.network->IsRewardedAvailable());
  ads.recorder.entries.clear();

  // Taken before the show is requested, so that the check below can prove "show" came in a later
  // frame.
  const int64_t requestFrame = ads.scene.Time().frameCount;
  std::optional<RewardedOutcome> outcome;
  ads.network->ShowRewarded([&](RewardedOutcome result) { outcome = result; });
  EXPECT_TRUE(ads.recorder.entries.empty());
  EXPECT_FALSE(ads.network->IsRewardedAvailable()) << "the ready ad is used by the show";
  ads.scene.Tick();
  ASSERT_EQ(ads.recorder.States(), (States{"show", "audio_starting"}));
  EXPECT_GT(ads.recorder.entries[0].frame, requestFrame);

  // The ad length is left at its default, which the overlay counts down from 5, so five more
  // seconds bring the ad to its end.
  ads.TickSeconds(5);
  EXPECT_EQ(ads.recorder.States(),
            (States{"show", "audio_starting", "audio_finished", "hide", "incentivized_result_complete"}));
  EXPECT_EQ(outcome, RewardedOutcome::Completed);
}

TEST(LocalAdNetwork, AZeroDelayFetchIsStillAnsweredInTheNextFrame) {
  LocalAds ads(QuickDef());
  ads.scene.Tick();
  const int64_t requestFrame = ads.scene.Time().frameCount;
  // A listener that fetches again at once must not be answered from inside its own call either.
  ads.network->SetRewardedListener([&](std::string_view state, std::string_view tag) {
    ads.recorder.Listener()(state, tag);
    // The entry is recorded first, so the size is 1 only for "available". The later states do not
    // ask for another show.
    if (ads.recorder.entries.size() == 1) ads.network->ShowRewarded({});
  });
  ads.network->FetchRewarded();
  ads.scene.Tick();
  ASSERT_EQ(ads.recorder.States(), States{"available"});
  EXPECT_EQ(ads.recorder.entries[0].frame, requestFrame + 1);
  ads.scene.Tick();
  EXPECT_EQ(ads.recorder.States(), (States{"available", "show", "audio_starting"}));
  // The show was requested from the listener in frame +1, so its states come in frame +2 and not
  // in the same step.
  EXPECT_EQ(ads.recorder.entries[1].frame, requestFrame + 2);
}

TEST(LocalAdNetwork, ASeededFillRateFillsThatShareOfFetchesAndRepeatsWithTheSeed) {
  // Returns one character per answered fetch, 'F' for a fill and '-' for none. The listener
  // requests the next fetch itself, so one call starts the chain and ticking keeps it going.
  const auto answers = [](double fillRate, uint64_t seed) {
    LocalAdNetworkDef def = QuickDef();
    def.fillRate = fillRate;
    def.seed = seed;
    def.adSeconds = 0;  // each fill is shown and over in one frame, so the next fetch is a real one
    LocalAds ads(def);
    std::string pattern;
    ads.network->SetRewardedListener([&](std::string_view state, std::string_view) {
      if (state == "available") {
        pattern += 'F';
        ads.network->ShowRewarded({});
        ads.network->FetchRewarded();
      } else if (state == "fetch_failed") {
        pattern += '-';
        ads.network->FetchRewarded();
      }
    });
    ads.network->FetchRewarded();
    while (pattern.size() < 400) ads.scene.Tick();
    return pattern.substr(0, 400);
  };

  const std::string first = answers(0.3, 42);
  EXPECT_EQ(first, answers(0.3, 42)) << "the same seed fills the same fetches";
  EXPECT_NE(first, answers(0.3, 43));
  // The standard deviation is the square root of 400 × 0.3 × 0.7, about 9.2. With a fixed seed the
  // count is the same on each run, so the bounds cannot fail by chance.
  const auto fills = std::count(first.begin(), first.end(), 'F');
  EXPECT_GT(fills, 80);  // 120 expected; 5 standard deviations is about 46
  EXPECT_LT(fills, 160);
  EXPECT_EQ(answers(0.0, 42), std::string(400, '-'));
  EXPECT_EQ(answers(1.0, 42), std::string(400, 'F'));
}

TEST(LocalAdNetwork, FetchesThatFindNothingBackOffUpToTheLongestWait) {
  LocalAdNetworkDef def;
  def.fetchDelaySeconds = 2;
  def.maxRetryDelaySeconds = 20;
  // The wait doubles with each failure up to the limit: 2 × 2 is 4, 2 × 8 is 16, and 2 × 16 would
  // be 32 but is held at 20. A count of 1000 must reach the same limit without overflowing.
  EXPECT_DOUBLE_EQ(LocalFetchDelay(def, 0), 2);
  EXPECT_DOUBLE_EQ(LocalFetchDelay(def, 1), 4);
  EXPECT_DOUBLE_EQ(LocalFetchDelay(def, 3), 16);
  EXPECT_DOUBLE_EQ(LocalFetchDelay(def, 4), 20);
  EXPECT_DOUBLE_EQ(LocalFetchDelay(def, 1000), 20);

  def.fillRate = 0;
  def.seed = 3;
  LocalAds ads(def);
  std::vector<int64_t> failedAt;
  ads.network->SetRewardedListener([&](std::string_view state, std::string_view) {
    failedAt.push_back(ads.scene.Time().frameCount);
    if (state == "fetch_failed") ads.network->FetchRewarded();  // as the ad controller does
  });
  ads.network->FetchRewarded();
  // The sixth answer would come at 70 seconds, so 60 seconds contain exactly five.
  ads.TickSeconds(60);
  // Answers at 2, 6, 14, 30 and 50 seconds: the retries wait 4, 8, 16, then 20 seconds.
  ASSERT_EQ(failedAt.size(), 5u);
  // Answers fall on whole frames, hence the tolerance of one frame.
  EXPECT_NEAR(failedAt[0], 2 * 60, 1);
  EXPECT_NEAR(failedAt[3] - failedAt[2], 16 * 60, 1);
  EXPECT_NEAR(failedAt[4] - failedAt[3], 20 * 60, 1);
}

TEST(LocalAdNetwork, TheOverlayCountsDownInRealTimeWhileTheGameIsPausedAndEndsComplete) {
  LocalAds ads(QuickDef());
  ads.FetchUntilReady();
  std::optional<RewardedOutcome> outcome;
  ads.network->ShowRewarded([&](RewardedOutcome result) { outcome = result; });
  ads.scene.Tick();
  // A time scale of 0 stops game time, so the countdown below can only move if it follows real
  // time.
  ads.scene.SetTimeScale(0);  // the game pauses on "show"

  SceneObject* overlay = ads.scene.FindByName("AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(overlay->GetComponent<Canvas>()->sortingOrder, 1000);
  ASSERT_NE(ads.Countdown(), nullptr);
  EXPECT_EQ(ads.Countdown()->text, "Reward in 5");
  ads.TickSeconds(3);
  // Three of the five seconds have passed, which leaves 2.
  EXPECT_EQ(ads.Countdown()->text, "Reward in 2");
  EXPECT_FALSE(outcome);

  ads.TickSeconds(2);
  EXPECT_EQ(outcome, RewardedOutcome::Completed);
  EXPECT_EQ(ads.recorder.States().back(), "incentivized_result_complete");
  EXPECT_EQ(ads.scene.FindByName("AdOverlay"), nullptr) << "the overlay is destroyed when the ad ends";
  EXPECT_FALSE(ads.network->IsShowing());
}

TEST(LocalAdNetwork, ClosingTheOverlayEarlyIsAnIncompleteViewAndItTakesEveryPress) {
  LocalAds ads(QuickDef());
  // A game button where the ad's picture will be: it must not be pressed through the overlay.
  SceneObject& gameCanvas = ads.scene.CreateObject("GameCanvas");
  gameCanvas.AddComponent<Canvas>();
  SceneObject& buy = ads.scene.CreateObject("Game.button", &gameCanvas);
  buy.AddComponent<RectTransform>().sizeDelta = {400, 400};
  buy.AddComponent<Image>();
  int buys = 0;
  buy.AddComponent<Button>().onClick.SubscribeForever([&] { ++buys; });

  PointerInput input(ads.scene);
  ads.FetchUntilReady();
  std::optional<RewardedOutcome> outcome;
  ads.network->ShowRewarded([&](RewardedOutcome result) { outcome = result; });
  ads.scene.Tick();
  // One second into a five-second ad, so the close below comes well before the reward.
  ads.TickSeconds(1);

  // Tap aims at the named object but returns the one that took the press, which here must not be
  // the covered button.
  EXPECT_NE(input.Tap("Game.button"), &buy);
  EXPECT_EQ(buys, 0);
  ASSERT_NE(input.Tap("AdOverlay.close"), nullptr);
  EXPECT_FALSE(outcome) << "the close is answered in the network's next step";
  ads.scene.Tick();
  EXPECT_EQ(outcome, RewardedOutcome::Cancelled);
  // A closed ad still reports the end of its sound and "hide" before the result, so a game that
  // paused on "show" can resume either way. Only the last state differs from a completed view.
  EXPECT_EQ(ads.recorder.TakeStates(),
            (States{"show", "audio_starting", "audio_finished", "hide", "incentivized_result_incomplete"}));
  EXPECT_EQ(ads.scene.FindByName("AdOverlay"), nullptr);
  input.Tap("Game.button");
  EXPECT_EQ(buys, 1) << "the game takes presses again once the ad is gone";
}

TEST(LocalAdNetwork, ShowingWithNothingReadyOrBeforeStartFails) {
  log::Capture capture;
  Scene scene;
  test::AdStateRecorder recorder{scene};
  // Built without LocalAds, whose constructor would already have started the network.
  LocalAdNetwork network(scene, QuickDef());
  network.SetRewardedListener(recorder.Listener());
  network.FetchRewarded();
  EXPECT_TRUE(capture.Contains("fetch requested before the ad network was started"));
  EXPECT_FALSE(network.IsFetching());

  network.Start("", 1);
  EXPECT_FALSE(network.IsStarted());
  network.Start("0123456789abcdef0123456789abcdef", 1);
  EXPECT_TRUE(network.IsStarted());

  std::vector<RewardedOutcome> outcomes;
  network.ShowRewarded([&](RewardedOutcome outcome) { outcomes.push_back(outcome); });
  EXPECT_TRUE(outcomes.empty());
  scene.Tick();
  // A show with nothing ready reports "failed" alone, without "show" or "hide", so no overlay
  // appears.
  EXPECT_EQ(recorder.TakeStates(), States{"failed"});
  EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Failed});
  EXPECT_EQ(scene.FindByName("AdOverlay"), nullptr);

  // A second show while one plays fails and leaves the first alone.
  network.FetchRewarded();
  // The fetch has no delay, so one tick makes an ad ready for the show that follows.
  scene.Tick();
  network.ShowRewarded([&](RewardedOutcome outcome) { outcomes.push_back(outcome); });
  scene.Tick();
  network.ShowRewarded([&](RewardedOutcome outcome) { outcomes.push_back(outcome); });
  scene.Tick();
  // The last "failed" belongs to the second show. The first ad has reported no end and is still
  // playing.
  EXPECT_EQ(recorder.TakeStates(), (States{"available", "show", "audio_starting", "failed"}));
  EXPECT_TRUE(network.IsShowing());
  EXPECT_EQ(outcomes.back(), RewardedOutcome::Failed);
}

TEST(LocalAdNetwork, NeverLogsTheNetworkKey) {
  log::Capture capture;
  Scene scene;
  LocalAdNetwork network(scene, QuickDef());
  network.SetNetworkKey("secret-network-key-value");
  network.Start("0123456789abcdef0123456789abcdef", 1);
  network.OpenTestScreen();
  // Proves that setting the key does write to the log, so the absence of its value below means
  // something.
  EXPECT_TRUE(capture.Contains("network key set"));
  EXPECT_FALSE(capture.Contains("secret-network-key-value"));
}

}  // namespace
}  // namespace gf
