/*
 * Plays rewarded-ad requests frame by frame and checks when the requester is answered, when the
 * loading screen shows and when the game is paused. Most tests use the scripted network, whose
 * next answer is chosen by the test; the last one uses the local network with its real overlay and
 * close button. Requests go in through AsyncLoadRewardedVideoAd, ticks move time on, and an
 * Answers recorder collects the results. It must outlive the request, because its callback holds a
 * pointer to it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ad_scene.h"
#include "engine/input/pointer_input.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/tween/tween_manager.h"

namespace gf {
namespace {

using ScriptedScene = test::AdScene<ScriptedAdNetwork>;

// With the game started and a rewarded ad fetched.
struct ScriptedAds : ScriptedScene {
  ScriptedAds() {
    Initialize();
    Tick();
  }
};

TEST(AdLoaderUI, AnswersEveryRequestOnceAsTheAdEnded) {
  struct Case {
    const char* script;    // how the network answers the request
    bool answer;           // what the requester receives
    double answeredAfter;  // seconds after the request, at the latest
    double notBefore;      // seconds after the request before which nothing is answered
  };
  // TickSeconds rounds to frames at 60 per second. For "none", 9.98 s is 599 frames and the
  // remaining 0.04 s is 2 more, so the timeout must fall within frames 600 and 601. A notBefore of
  // 0 ticks no frame at all.
  const std::vector<Case> cases = {
      {"complete", true, 0.1, 0},    // watched to the end
      {"cancel", false, 0.1, 0},     // closed before the end
      {"fail", false, 0.1, 0},       // the show failed: nothing on screen, no reward
      {"none", false, 10.02, 9.98},  // nothing ready within ten seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A fresh scene for each case keeps a previous ad, pause or answer from affecting the next.
    ScriptedAds ads;
    ads.network->AnswerNext(*ParseScriptedAdAnswer(c.script));
    test::Answers answers;
    ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
    EXPECT_TRUE(ads.loader.ScreenStatus());
    EXPECT_TRUE(answers.received.empty()) << "never answered from inside the request";

    ads.TickSeconds(c.notBefore);
    EXPECT_TRUE(answers.received.empty());
    EXPECT_TRUE(ads.loader.ScreenStatus()) << "the screen stays until the answer";
    ads.TickSeconds(c.answeredAfter - c.notBefore);
    EXPECT_EQ(answers.received, std::vector<bool>{c.answer});
    EXPECT_FALSE(ads.loader.ScreenStatus());

    // Twenty more seconds run past the ten-second wait, so a timeout left alive after an answer
    // would show up as a second one.
    ads.TickSeconds(20);
    EXPECT_EQ(answers.received.size(), 1u) << "exactly one answer";
    EXPECT_TRUE(ads.controller.IsRunning()) << "the game is not left paused";
  }
}

TEST(AdLoaderUI, AReadyAdIsShownWithinTheRequestAndTheGameIsPausedWhileItPlays) {
  ScriptedAds ads;
  ads.network->playFrames = 12 * 60;  // longer than the wait's ten seconds
  test::Answers answers;
  ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
  EXPECT_EQ(ads.network->ShowRequests(), 1) << "shown within the request call itself";

  ads.Tick();
  EXPECT_TRUE(ads.controller.IsPaused());
  EXPECT_EQ(ads.scene.Time().timeScale, 0);
  EXPECT_TRUE(ads.loader.ScreenStatus());
  // Pausing sets the time scale to 0, which would also hold back a timeout that counts scaled
  // time.
  ads.controller.UnpauseGame();  // let scaled time run, so a timeout that was not cancelled would fire
  ads.TickSeconds(11);
  EXPECT_TRUE(answers.received.empty());
  EXPECT_TRUE(ads.loader.ScreenStatus()) << "the timeout was cancelled when the ad showed";
  ads.controller.PauseGame();
  // The ad lasts 720 frames. One tick, then 11 s (660 frames), then 1 s (60 frames) makes 721,
  // just enough for it to end.
  ads.TickSeconds(1);
  EXPECT_FALSE(ads.controller.IsPaused());
  EXPECT_EQ(ads.scene.Time().timeScale, 1);
  EXPECT_EQ(answers.received, std::vector<bool>{true});
  EXPECT_FALSE(ads.loader.ScreenStatus());
}

TEST(AdLoaderUI, ANewerRequestAnswersTheWaitingOneFalseAndWaitsItsOwnTenSeconds) {
  ScriptedAds ads;
  ads.network->AnswerNext(ScriptedAdAnswer::None);
  test::Answers first;
  test::Answers second;
  ads.loader.AsyncLoadRewardedVideoAd(first.Callback());
  ads.TickSeconds(3);
  ads.loader.AsyncLoadRewardedVideoAd(second.Callback());
  EXPECT_EQ(first.received, std::vector<bool>{false}) << "answered at once, within the newer request";
  EXPECT_TRUE(ads.loader.ScreenStatus()) << "the screen stays for the newer request";

  // The first request's ten seconds run out 7 s into this stretch. If its timeout had survived, it
  // would answer the second request early or hide the screen.
  ads.TickSeconds(9.9);  // 12.9 s after the first request
  EXPECT_TRUE(second.received.empty());
  EXPECT_TRUE(ads.loader.ScreenStatus());
  ads.TickSeconds(0.1);
  EXPECT_EQ(second.received, std::vector<bool>{false});
  EXPECT_EQ(first.received.size(), 1u);
  EXPECT_FALSE(ads.loader.ScreenStatus());
}

TEST(AdLoaderUI, AnAdThatBecomesReadyWhileWaitingIsShownAndAnswersTrue) {
  ScriptedAds ads;
  ads.network->AnswerNext(ScriptedAdAnswer::None);
  test::Answers answers;
  ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
  ads.TickSeconds(4);
  EXPECT_EQ(ads.network->ShowRequests(), 0);
  // No new request is made here, so the waiting one has to pick up the ad by itself. Another 8 s
  // takes the total to 12 s, past the timeout, which must not add a second answer.
  ads.network->AnswerNext(ScriptedAdAnswer::Complete);
  ads.TickSeconds(8);
  EXPECT_EQ(answers.received, std::vector<bool>{true});
  EXPECT_EQ(ads.network->ShowRequests(), 1);
}

TEST(AdLoaderUI, ARestartWhileARequestWaitsAnswersItFalse) {
  ScriptedAds ads;
  ads.network->AnswerNext(ScriptedAdAnswer::None);
  test::Answers answers;
  ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
  ads.TickSeconds(1);
  // Initialising again stands for the restart. It has to settle the waiting request at once, and
  // the 15 s that follow show that the old timeout is gone too.
  ads.loader.Initialize(ads.controller);
  EXPECT_EQ(answers.received, std::vector<bool>{false});
  EXPECT_FALSE(ads.loader.ScreenStatus());
  ads.TickSeconds(15);
  EXPECT_EQ(answers.received.size(), 1u);
}

TEST(AdLoaderUI, ThePictureChangesEveryTwoSecondsNeverToTheSameSpriteAndRestartsItsTween) {
  // Uses the plain scripted scene instead of ScriptedAds, whose constructor would initialise the
  // game before the tween service and the default answer are set.
  ScriptedScene ads;
  TweenManager tweens(ads.scene);
  ads.controller.services.tweens = &tweens;
  float pop = 1;
  // A linear tween from 0 to 1 over 10 s makes its progress readable: about 0.5 after 5 s, and
  // about 0.0017 one frame after a restart. Auto-kill is off so that the tween remains available
  // to be restarted.
  tweens.Value(0, 1, 10, [&pop](float value) { pop = value; })
      .SetId("ShapeChange")
      .SetEase(Ease::Linear)
      .SetAutoKill(false);
  ads.network->SetDefaultAnswer(ScriptedAdAnswer::None);
  ads.Initialize();
  ads.TickSeconds(5);
  ASSERT_GT(pop, 0.4f);

  // The callback is left empty, as only the picture and the screen matter here.
  ads.loader.AsyncLoadRewardedVideoAd({});
  ads.Tick();
  const std::string firstPicture = ads.picture.sprite;
  EXPECT_FALSE(firstPicture.empty()) << "the first change comes on the first frame shown";
  ads.Tick();
  EXPECT_LT(pop, 0.01f) << "the change restarted the \"ShapeChange\" tweens";

  std::vector<std::string> shown{firstPicture};
  // Ten seconds of frames carry the request past its timeout, which hides the screen. Only a
  // sprite that differs from the last one is recorded, so a change to the same sprite would leave
  // fewer than five entries.
  for (int frame = 0; frame < 60 * 10; ++frame) {
    ads.Tick();
    if (ads.picture.sprite != shown.back()) shown.push_back(ads.picture.sprite);
  }
  EXPECT_EQ(shown.size(), 5u) << "at 0, 2, 4, 6 and 8 seconds; every change is to another sprite";
  EXPECT_FALSE(ads.loader.ScreenStatus());
  const std::string hiddenPicture = ads.picture.sprite;
  ads.TickSeconds(5);
  EXPECT_EQ(ads.picture.sprite, hiddenPicture) << "no change while the screen is hidden";
}

// The local network: a real overlay with a countdown the player watches or closes.
struct LocalAds : test::AdScene<LocalAdNetwork> {
  PointerInput input{scene};
  // Static because its result is passed to the base class constructor, before this object's own
  // members exist.
  static LocalAdNetworkDef Def() {
    LocalAdNetworkDef def;
    def.fetchDelaySeconds = 1;
    def.seed = 5;
    return def;
  }
  LocalAds() : AdScene(Def()) {
    Initialize();
    // A fetch takes 1 s, so 1.1 s is enough for the first ad to be ready.
    TickSeconds(1.1);
  }
};

TEST(AdLoaderUI, WithTheLocalNetworkTheGameStaysPausedForTheWholeAdAndAClosedAdAnswersFalse) {
  LocalAds ads;
  ASSERT_TRUE(ads.ads.IsIncentivizedAvailable());
  test::Answers answers;
  ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
  ads.Tick();
  ASSERT_NE(ads.scene.FindByName("AdOverlay"), nullptr);
  EXPECT_TRUE(ads.controller.IsPaused());
  // Together with the tick above this is just over 4.5 s, and the ad must still be running. The
  // next 0.6 s takes it to about 5.1 s, by which time it must have ended and been answered.
  ads.TickSeconds(4.5);
  EXPECT_TRUE(ads.controller.IsPaused()) << "the ad counts in real time while the game stands still";
  ads.TickSeconds(0.6);
  EXPECT_EQ(answers.received, std::vector<bool>{true});
  EXPECT_FALSE(ads.controller.IsPaused());

  ads.TickSeconds(1.1);  // the next ad is fetched at once after the result
  ASSERT_TRUE(ads.ads.IsIncentivizedAvailable());
  ads.loader.AsyncLoadRewardedVideoAd(answers.Callback());
  // Two seconds is well before the end of the ad, so closing it counts as not watched. The same
  // recorder is used again, which is why the earlier true comes first in the list.
  ads.TickSeconds(2);
  ASSERT_NE(ads.input.Tap("AdOverlay.close"), nullptr);
  ads.Tick();
  EXPECT_EQ(answers.received, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ads.controller.IsPaused());
  EXPECT_FALSE(ads.loader.ScreenStatus());
}

}  // namespace
}  // namespace gf
