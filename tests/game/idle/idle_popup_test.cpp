// Time away on the real game scene: the return check of the offline earnings and the idle popup that pays it,
// with the real restart sequence, save store, tweens, ad loader and scripted ad network. An absence is the stored
// leaving time that far behind the trusted clock when the game starts, or the application leaving and coming back
// while it runs. Balls are held back, so the balance moves only by the popup.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/idle/idle_popup_ui.h"
#include "game/idle/offline_earnings.h"
#include "game/shop/hands_scene.h"
#include "game/shop/level_up_ui.h"

namespace gf {
namespace {

constexpr double kMinute = 60;

// The log's lines that announce a paid absence.
class PaidAbsences final : public log::Sink {
 public:
  void Write(log::Level /*level*/, std::string_view line) override {
    // The list is guarded by the mutex in both methods, so a line may be logged from another
    // thread while the test reads.
    std::lock_guard lock(mutex_);
    if (line.find("OFFLINE EARNINGS: Valid earnings for (") != std::string_view::npos) lines_.emplace_back(line);
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    // Returned as a copy made under the lock, so the caller can go through it while more lines
    // arrive.
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Text after a prefix, appended (g++ 12 warns falsely on a literal + std::string here).
std::string After(std::string_view prefix, const std::string& text) {
  std::string joined(prefix);
  joined += text;
  return joined;
}

// Goes through double, so it suits comparisons with a tolerance and amounts within a double's
// range.
double AsDouble(const BigValue& value) { return value.coreValue * std::pow(10.0, value.coreExponent); }

// The Part's worked scaling, in double: B^3 - B^2 + 1.
double Scaling(double minutes, double cap) {
  // At half the cap b is 0.5, giving 0.125 - 0.25 + 1 = 0.875; at the cap it is 1 again.
  const double b = minutes / cap;
  return b * b * b - b * b + 1;
}

// Fixes the numbers the expectations rest on: a 10-minute minimum, a 120-minute cap and half the
// base paid per minute.
GameSettingsRecord IdleSettings() {
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.IdleSettings.MinMinutesOffline = IntSetting(10, 0, 120);
  settings.IdleSettings.MaxIdleMinutes = IntSetting(120, 1, 1440);
  settings.IdleSettings.IdleRewardMultiplier = FloatSetting(0.5f, 0, 10);
  return settings;
}

struct IdleGame : test::HandsScene {
  explicit IdleGame(const std::filesystem::path& folder, Start start = Start::PastTutorial)
      : HandsScene(folder, IdleSettings(), start) {}

  // The game starts `away` seconds after the stored leaving time (none: a first visit).
  void StartAfter(std::optional<double> away, int wave) {
    // Must be stored before Initialize, since the return check works from the stored time once the
    // game starts.
    if (away) store->SaveDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START, clock.Now().AddSeconds(-*away));
    Initialize(wave);
  }
  IdlePopupUI& Popup() { return *controller->OfflineEarnings->idlePopupUI.Get(); }
  bool PopupOpen() { return Popup().IsOpen(); }
  std::string Text(std::string_view name) { return Named(name).GetComponent<TextLabel>()->text; }
  std::optional<DateTime> StoredLeaving() const {
    // Commits first and then reads through a second store on the same folder, so the answer is
    // what a restarted game would find and not what the running store holds.
    store->Commit(true);
    return SaveStore(store->Folder()).LoadDateTime(OfflineEarnings::SAVEKEY_IDLE_EARNING_START);
  }
  BigValue SavedBalance() const {
    store->Commit(true);
    // A folder without a score yet reads as a default BigValue instead of failing.
    return SaveStore(store->Folder()).Load<BigValueSaveType>(GameController::SAVEKEY_SCORE).value_or(BigValue());
  }
  bool ButtonsWork() {
    // Both buttons must respond; one of them alone counts as not working.
    return Named("IdlePopupUI.collect").GetComponent<Button>()->IsInteractable() &&
           Named("IdlePopupUI.double").GetComponent<Button>()->IsInteractable();
  }
  // Ticks until the balance changes; the seconds that took, or none.
  std::optional<double> RunUntilPaid(double maxSeconds) {
    // Taken on entry, so a credit made before the call is not noticed. Callers that test the
    // result only ask whether a payment came, not how long it took.
    const BigValue before = balance->LastValue();
    for (int frame = 0; frame * FrameTime::kTickSeconds < maxSeconds; ++frame) {
      if (!(balance->LastValue() == before)) return frame * FrameTime::kTickSeconds;
      scene.Tick();
    }
    return std::nullopt;
  }
  // Ticks while the popup stays open; the seconds it stayed.
  double SecondsUntilHidden(double maxSeconds) {
    int frames = 0;
    // Time is counted in ticks, not by the wall clock. The limit ends the loop if the popup never
    // closes, and the caller's check of the duration then fails instead of hanging.
    while (PopupOpen() && frames * FrameTime::kTickSeconds < maxSeconds) {
      scene.Tick();
      ++frames;
    }
    return frames * FrameTime::kTickSeconds;
  }

  std::shared_ptr<PaidAbsences> paid = std::make_shared<PaidAbsences>();
  // Must stay below paid: members are built in the order they are declared, and this one is built
  // from it. They are destroyed in reverse, so the registration goes first.
  log::SinkRegistration logged{paid};
};

TEST(OfflineEarnings, TheReturnCheckPaysLongEnoughAbsencesFromTheThresholdOrTheAveragePrice) {
  struct Case {
    const char* what;
    std::optional<double> away;
    int wave;
    std::optional<int> minutes;  // none: no popup
    bool fromThreshold;
  };
  // The wave decides the base: the score threshold at wave 5, the average shape price at wave 10.
  // 59.9 minutes pay 59, and 300 are cut to the cap of 120.
  const Case cases[] = {
      {"5 minutes, under the 10-minute minimum", 5 * kMinute, 5, std::nullopt, true},
      {"a first visit", std::nullopt, 5, std::nullopt, true},
      {"59.9 minutes", 59.9 * kMinute, 5, 59, true},
      {"past the cap", 300 * kMinute, 5, 120, true},
      {"an hour at wave 5", 60 * kMinute, 5, 60, true},
      {"an hour at wave 10", 60 * kMinute, 10, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder save;
    IdleGame game(save.Path());
    game.StartAfter(c.away, c.wave);
    // Read once the game has started, since both possible bases come from its running state.
    const BigValue base = c.fromThreshold ? BigValue(static_cast<double>(game.Waves().NextWaveScoreThreshold()))
                                          : game.controller->ShopController->GetAverageShapeCost();
    game.Tick(2);
    ASSERT_EQ(game.PopupOpen(), c.minutes.has_value());
    // Checked ahead of the branch for unpaid cases: the stored time moves even when nothing is
    // paid, so short absences do not add up to a paid one.
    EXPECT_EQ(game.StoredLeaving(), game.clock.Now()) << "the stored time moves to the return";
    if (!c.minutes) {
      EXPECT_TRUE(game.paid->Lines().empty());
      EXPECT_TRUE(game.controller->OpenPanels().empty());
      continue;
    }
    EXPECT_EQ(game.paid->Lines(), std::vector<std::string>{"OFFLINE EARNINGS: Valid earnings for (" +
                                                           std::to_string(*c.minutes) + ") minutes."});
    // For an hour this is 60 x base x 0.5 x 0.875, or 26.25 times the base. The tolerance is
    // relative because the game computes the scaling in single precision.
    const double expected = *c.minutes * AsDouble(base) * 0.5 * Scaling(*c.minutes, 120);
    EXPECT_NEAR(AsDouble(game.Popup().Earnings()), expected, expected * 1e-6);
    EXPECT_EQ(game.Text("IdlePopupUI.earningText"), After("+", game.Popup().Earnings().ValueString()));
    EXPECT_EQ(game.Text("IdlePopupUI.doubleRewardText"),
              After("x2  +", (game.Popup().Earnings() * BigValue(2.0)).ValueString()));
    EXPECT_EQ(game.controller->OpenPanels(), std::vector<std::string>{"IdlePopupUI"});
    // The offer is reported as shown when the popup opens, before the player has touched either
    // button.
    EXPECT_EQ(game.analytics.DesignEventIds().back(), "RewardedVideos:Shown:IdleDoubler");
    EXPECT_EQ(game.sounds->CountOf("PopupToggle"), 1u);
  }
}

TEST(OfflineEarnings, BeforeTheTutorialIsCompletedNothingIsPaidAndTheStoredTimeStays) {
  test::TempFolder save;
  IdleGame game(save.Path(), test::HandsScene::Start::AsNewcomer);
  // Three hours is far above the minimum, so only the unfinished tutorial can be what holds the
  // payment back.
  game.StartAfter(3 * 60 * kMinute, 1);
  const std::optional<DateTime> stored = game.StoredLeaving();
  game.Run(1);
  EXPECT_FALSE(game.PopupOpen());
  EXPECT_EQ(game.StoredLeaving(), stored);
  // Leaving still stores the time.
  game.clock.AdvanceSeconds(30);
  game.scene.SendApplicationPause(true);
  EXPECT_EQ(game.StoredLeaving(), game.clock.Now());
}

TEST(OfflineEarnings, AReturnWhileTheLevelUpScreenIsOpenShowsThePopupOnceItHasClosed) {
  test::TempFolder save;
  IdleGame game(save.Path());
  game.StartAfter(60 * kMinute, 3);
  game.controller->ForceLevelUp();  // the screen opens before the check has looked
  game.Run(4);
  ASSERT_TRUE(game.controller->LevelUpUI->IsOpen());
  EXPECT_FALSE(game.PopupOpen()) << "the popup waits for the level-up screen";
  // Tap returns the object it hit, so the comparison also shows that nothing lies over the button.
  ASSERT_EQ(game.input.Tap("LevelUpUI.continue"), &game.Named("LevelUpUI.continue"));
  game.Run(0.5);
  EXPECT_FALSE(game.controller->LevelUpUI->IsOpen());
  EXPECT_TRUE(game.PopupOpen());
  // Waiting for the other screen must not announce, or pay, the same absence again.
  EXPECT_EQ(game.paid->Lines().size(), 1u);
}

TEST(OfflineEarnings, LeavingAndComingBackWhileRunningPaysTheAbsenceOnceThoughFocusAndResumeBothArrive) {
  test::TempFolder save;
  IdleGame game(save.Path());
  // With no stored time the start itself pays nothing, so a popup later on can only come from the
  // absence below.
  game.StartAfter(std::nullopt, 5);
  game.Run(0.5);
  // Leaving and returning each arrive as two events, with no tick between the two. Together they
  // stand for one absence of an hour and may lead to only one reward.
  game.scene.SendApplicationFocus(false);
  game.scene.SendApplicationPause(true);
  game.clock.AdvanceSeconds(60 * kMinute);
  game.scene.SendApplicationFocus(true);
  game.scene.SendApplicationPause(false);
  game.Tick(3);
  ASSERT_TRUE(game.PopupOpen());
  const BigValue reward = game.Popup().Earnings();
  const BigValue before = game.balance->LastValue();
  ASSERT_EQ(game.input.Tap("IdlePopupUI.collect"), &game.Named("IdlePopupUI.collect"));
  game.Run(3);
  EXPECT_FALSE(game.PopupOpen());
  EXPECT_EQ(game.balance->LastValue(), before + reward) << "one credit";
  // A focus change with no time away pays nothing more.
  game.scene.SendApplicationFocus(false);
  game.scene.SendApplicationFocus(true);
  game.Run(1);
  EXPECT_FALSE(game.PopupOpen());
  EXPECT_EQ(game.balance->LastValue(), before + reward);
}

// An hour at wave 5 opens the popup, ready for the player's choice.
struct OpenPopup : IdleGame {
  explicit OpenPopup(const std::filesystem::path& folder) : IdleGame(folder) {
    StartAfter(60 * kMinute, 5);
    Tick(2);
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(PopupOpen());
    reward = Popup().Earnings();
    before = balance->LastValue();
    // Drops the sound and the event of the opening, so the counts in the tests cover only what
    // follows the player's choice.
    sounds->Clear();
    analytics.Clear();
  }
  BigValue reward;
  BigValue before;
};

TEST(IdlePopup, CollectPaysTheRewardAtOnceAndHidesTwoAndAQuarterSecondsLater) {
  test::TempFolder save;
  OpenPopup game(save.Path());
  ASSERT_EQ(game.input.Tap("IdlePopupUI.collect"), &game.Named("IdlePopupUI.collect"));
  // No tick has run since the tap, so the credit has to happen within the tap itself and not after
  // the closing animation.
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward);
  EXPECT_EQ(game.SavedBalance(), game.before + game.reward) << "saved with the credit";
  EXPECT_FALSE(game.ButtonsWork());
  EXPECT_EQ(game.sounds->CountOf("Earning"), 1u);
  // The tolerance is a frame and a half at 60 frames a second, because the duration is counted in
  // whole ticks.
  EXPECT_NEAR(game.SecondsUntilHidden(5), 2.25, 1.5 / 60);
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward) << "paid once";
  EXPECT_EQ(game.sounds->CountOf("PopupToggle"), 1u) << "the closing whoosh";
  EXPECT_TRUE(game.controller->OpenPanels().empty());
}

TEST(IdlePopup, DoubleWithAWatchedVideoPaysTwiceSwitchesTheTextAndHidesAboutTwoAndAHalfSecondsLater) {
  test::TempFolder save;
  OpenPopup game(save.Path());
  // Built from the reward before the tap, in the same format as the label, so the moment the text
  // switches can be told by comparing strings.
  const std::string doubled = After("+", (game.reward * BigValue(2.0)).ValueString());
  ASSERT_EQ(game.input.Tap("IdlePopupUI.double"), &game.Named("IdlePopupUI.double"));
  EXPECT_FALSE(game.ButtonsWork());
  ASSERT_TRUE(game.RunUntilPaid(5)) << "the video's answer";
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward * BigValue(2.0));
  EXPECT_NE(game.Text("IdlePopupUI.earningText"), doubled);
  // The two runs bracket the switch: 0.30 s falls just before 0.33 s and 0.35 s just after it.
  game.Run(0.30);
  EXPECT_NE(game.Text("IdlePopupUI.earningText"), doubled) << "still the single reward at 0.30 s";
  game.Run(0.05);
  EXPECT_EQ(game.Text("IdlePopupUI.earningText"), doubled) << "the doubled reward from 0.33 s";
  // Adds the 0.35 s already run. The expected 2.58 s is the switch at 0.33 s plus the same 2.25 s
  // that collecting takes.
  EXPECT_NEAR(0.35 + game.SecondsUntilHidden(5), 2.58, 1.5 / 60);
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward * BigValue(2.0)) << "paid once";
  const std::vector<std::string> events = game.analytics.DesignEventIds();
  EXPECT_EQ(std::count(events.begin(), events.end(), "RewardedVideos:Complete:IdleDoubler"), 1);
}

TEST(IdlePopup, ACancelledVideoPaysNothingAndBothChoicesWorkAgain) {
  test::TempFolder save;
  OpenPopup game(save.Path());
  // The scripted answer holds for one video only, so the second request below is watched to the
  // end without further setup.
  game.adNetwork.AnswerNext(ScriptedAdAnswer::Cancel);
  ASSERT_EQ(game.input.Tap("IdlePopupUI.double"), &game.Named("IdlePopupUI.double"));
  EXPECT_FALSE(game.ButtonsWork());
  game.Run(2);
  EXPECT_TRUE(game.PopupOpen());
  EXPECT_TRUE(game.ButtonsWork());
  // The balance must be unchanged as well: a cancelled video does not fall back to the single
  // reward.
  EXPECT_EQ(game.balance->LastValue(), game.before);
  // The double button asks again; this time the video is watched.
  ASSERT_EQ(game.input.Tap("IdlePopupUI.double"), &game.Named("IdlePopupUI.double"));
  ASSERT_TRUE(game.RunUntilPaid(5));
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward * BigValue(2.0));
}

TEST(IdlePopup, ASecondRewardReplacesTheFirstAndIsPaidOnce) {
  test::TempFolder save;
  OpenPopup game(save.Path());
  game.Popup().SetReward(BigValue(250.0));
  EXPECT_EQ(game.Text("IdlePopupUI.earningText"), "+250");
  EXPECT_EQ(game.Text("IdlePopupUI.doubleRewardText"), "x2  +500");
  // The popup was already open, so a second reward must not list it twice among the open panels.
  EXPECT_EQ(game.controller->OpenPanels(), std::vector<std::string>{"IdlePopupUI"});
  game.input.Tap("IdlePopupUI.collect");
  game.Run(3);
  // The first reward was never collected and is lost: the balance grows by 250, not by the sum.
  EXPECT_EQ(game.balance->LastValue(), game.before + BigValue(250.0));
}

TEST(IdlePopup, ARewardArrivingWhileThePopupClosesKeepsItOpenForThePlayer) {
  test::TempFolder save;
  OpenPopup game(save.Path());
  game.input.Tap("IdlePopupUI.collect");
  // One second into the 2.25 s closing, so the hide is still pending when the new reward arrives;
  // the 3 s after that run well past it.
  game.Run(1);
  game.Popup().SetReward(BigValue(250.0));
  game.Run(3);
  EXPECT_TRUE(game.PopupOpen()) << "the earlier closing does not hide the new reward";
  EXPECT_TRUE(game.ButtonsWork());
  game.input.Tap("IdlePopupUI.collect");
  game.Run(3);
  EXPECT_FALSE(game.PopupOpen());
  // Here both rewards count, because the first was credited at its own tap before the second
  // replaced it.
  EXPECT_EQ(game.balance->LastValue(), game.before + game.reward + BigValue(250.0));
}

}  // namespace
}  // namespace gf
