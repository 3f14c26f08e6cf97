// The currency doubler of the built-in game, headless, bought as a player buys it: a finger taps the offer on the
// pointer input, the request goes through the scene's ad controller and loading screen to the scripted network,
// and the boost lives in the real save folder across restarts. The tuning is the built-in one with a 60 s boost.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_runner.h"
#include "app/pointer_gesture.h"
#include "app/run_script.h"
#include "engine/core/frame_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_input.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/sound_manager.h"
#include "engine/store/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_loader_ui.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/idle/currency_doubler_ui.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/shop_controller.h"
#include "support/prepared_save.h"
#include "support/read_file.h"
#include "support/report_board.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr std::string_view kOffer = "CurrencyDoublerUI.rewardedButton";
constexpr std::string_view kCompleted = "RewardedVideos:Complete:CurrencyBoost";
constexpr int kDuration = 60;

// The built-in tuning with a boost of kDuration seconds.
std::string ShortBoostSettings() {
  std::string text = test::ReadFile(std::string(GLOOPFALL_SOURCE_DIR) + "/data/settings.toml");
  const std::string section = "[CurrencyBoostSettings]\nDuration = { start = 300,";
  const size_t at = text.find(section);
  EXPECT_NE(at, std::string::npos) << "the built-in boost duration moved";
  if (at != std::string::npos)
    text.replace(at, section.size(), fmt::format("[CurrencyBoostSettings]\nDuration = {{ start = {},", kDuration));
  return text;
}

// The built-in game on a save past the tutorial at the wave, stepped frame by frame, its script's commands (the
// clock moves and restarts) playing as the frames pass. Every ad completes unless a test answers otherwise. The
// board is empty unless given, so no wave completes and no level-up screen comes over the offer.
class DoublerGame {
 public:
  explicit DoublerGame(int wave, const std::string& script = "", const std::vector<ShapeSaveObject>& board = {}) {
    const std::filesystem::path settings = folder_.Path() / "settings.toml";
    std::ofstream(settings) << ShortBoostSettings();
    saves_ = folder_.Path() / "save";
    std::filesystem::create_directories(saves_);
    test::PrepareSave(saves_, wave, board);
    CommandLineOptions options;
    options.headless = true;
    options.frames = 60 * 60 * 60;
    options.seed = 5;
    options.saveDir = saves_.string();
    options.settingsFile = settings.string();
    options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
    const ScriptParse parsed = ParseScript("0 ad complete\n" + script, "doubler.txt");
    EXPECT_FALSE(parsed.error) << *parsed.error;
    runner_ = std::make_unique<HeadlessRunner>(options, parsed.commands);
    runner_->SetSoundMaker([this] {
      auto output = std::make_unique<RecordingSoundOutput>();
      sounds_ = output.get();
      return std::make_unique<SoundManager>(std::move(output));
    });
    EXPECT_EQ(runner_->Prepare(), std::nullopt);
    Frames(1);
  }

  GameController& Game() { return *runner_->Session().Controller(); }
  CurrencyDoublerUI& Doubler() { return *Game().CurrencyDoublerUI; }
  Scene& GetScene() { return runner_->Session().GetScene(); }
  SaveStore& Store() { return runner_->Session().GetSaveStore(); }
  ScriptedAdNetwork& Ads() { return *runner_->Session().ScriptedAds(); }
  HeadlessRunner& Runner() { return *runner_; }
  int CuesPlayed(std::string_view cue) const {
    const auto& played = sounds_->Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [cue](const auto& p) { return p.cue == cue; }));
  }
  int Completed() { return test::CountOf(runner_->Report().at("analytics"), kCompleted); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      GetScene().Tick();
      ASSERT_EQ(runner_->AfterTick(), std::nullopt);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Frames until done() holds, at most maxSeconds of them; true when it held.
  bool Until(const std::function<bool()>& done, double maxSeconds = 10) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  SceneObject& Object(std::string_view name) {
    SceneObject* found = GetScene().FindByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  Button& Offer() { return *Object(kOffer).GetComponent<Button>(); }
  std::string TimerText() { return Object("CurrencyDoublerUI.timerText").GetComponent<TextLabel>()->text; }

  // A finger's tap on the object; true when it landed on it (or on one of its children).
  bool Tap(std::string_view name) {
    SceneObject* hit = runner_->Session().Input().Tap(Object(name));
    for (SceneObject* at = hit; at; at = at->Parent())
      if (at == &Object(name)) return true;
    return false;
  }
  // A finger's drag from one object to another (a cell, a UI element), a frame per step of the gesture.
  void Drag(const SceneObject& from, const SceneObject& to) {
    PointerInput& input = runner_->Session().Input();
    const std::optional<Vec2> start = input.ScreenPointOf(from);
    const std::optional<Vec2> end = input.ScreenPointOf(to);
    ASSERT_TRUE(start && end) << from.Name() << " or " << to.Name() << " is not on the screen";
    PointerGesture gesture(*start, *end, PointerGesture::Space::Screen);
    while (!gesture.Advance(input)) Frames(1);
    Frames(1);
  }

  // Taps the offer and plays on until the boost runs (the scripted ad answers in a later frame).
  bool BuyBoost() {
    if (!Tap(kOffer)) return false;
    return Until([this] { return Doubler().isPlaying; });
  }

  long long Balance() { return Game().uiController->score->LastValue().ToLong(); }

 private:
  test::TempFolder folder_;
  std::filesystem::path saves_;
  std::unique_ptr<HeadlessRunner> runner_;
  RecordingSoundOutput* sounds_ = nullptr;
};

TEST(CurrencyDoubler, TheOfferShowsOnceTheShopHasUnlockedAndWhileAnAdIsReady) {
  struct Case {
    int wave;
    bool adReady;
    bool shown;
  };
  // The shop opens at wave 5 in the built-in tuning.
  for (const Case& c : {Case{4, true, false}, Case{5, true, true}, Case{5, false, false}, Case{9, true, true}}) {
    SCOPED_TRACE(fmt::format("wave {}, ad ready {}", c.wave, c.adReady));
    DoublerGame game(c.wave, c.adReady ? "" : "0 ad none\n");
    game.Seconds(1);
    EXPECT_EQ(game.Game().ShopController->Unlocked(), c.wave >= 5);
    EXPECT_EQ(game.Object(kOffer).ActiveSelf(), c.shown);
    EXPECT_EQ(game.Tap(kOffer), c.shown) << "a hidden offer takes no tap";
    game.Seconds(1);
    EXPECT_EQ(game.Doubler().isPlaying, c.shown) << "the tap on the offer bought a boost";
    EXPECT_EQ(game.Game().CurrencyBoostActive, c.shown);
  }
}

TEST(CurrencyDoubler, OnlyAnAdWatchedToTheEndStartsTheBoostAndAnyOtherAnswerGivesTheOfferBack) {
  struct Case {
    ScriptedAdAnswer answer;
    bool boost;
  };
  for (const Case& c : {Case{ScriptedAdAnswer::Complete, true}, Case{ScriptedAdAnswer::Cancel, false},
                        Case{ScriptedAdAnswer::Fail, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    DoublerGame game(5);
    game.Seconds(0.5);
    game.Ads().AnswerNext(c.answer);
    ASSERT_TRUE(game.Tap(kOffer));
    EXPECT_FALSE(game.Offer().interactable) << "a press waits for its ad";
    game.Seconds(3);
    EXPECT_EQ(game.Doubler().isPlaying, c.boost);
    EXPECT_EQ(game.Game().CurrencyBoostActive, c.boost);
    EXPECT_EQ(game.Completed(), c.boost ? 1 : 0);
    EXPECT_EQ(game.CuesPlayed("CurrencyBoost"), c.boost ? 1 : 0);
    EXPECT_EQ(game.Store().HasKey(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_STARTED), c.boost);
    EXPECT_EQ(game.Object("CurrencyDoublerUI.fx").ActiveSelf(), c.boost);
    EXPECT_EQ(game.Object("CurrencyDoublerUI.timerParent").ActiveSelf(), c.boost);
    EXPECT_EQ(game.Object("CurrencyDoublerUI.videoIcon").ActiveSelf(), !c.boost);
    EXPECT_EQ(game.Offer().interactable, !c.boost) << "pressable again unless a boost runs";
    EXPECT_FALSE(game.Game().AdLoaderUI->ScreenStatus());
    EXPECT_TRUE(game.Game().IsRunning()) << "the ad left the game running";
  }
}

TEST(CurrencyDoubler, TheCountdownShowsTheTimeLeftAfterEachFrameAndTheFrameThatReachesZeroEndsTheBoost) {
  DoublerGame game(5);
  game.Seconds(0.5);
  ASSERT_TRUE(game.BuyBoost());
  CurrencyDoublerUI& doubler = game.Doubler();
  // The answer's frame may or may not have ticked the doubler after it; one more frame has, in every case.
  if (game.TimerText() != "00:59") game.Frames(1);
  EXPECT_EQ(game.TimerText(), "00:59") << "60 s less one frame, the fraction dropped";
  EXPECT_TRUE(game.Game().CurrencyBoostActive);
  EXPECT_FLOAT_EQ(*game.Store().LoadFloat(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING), doubler.timer);

  // Frame by frame to the end: the time left is saved on every frame while it stays above 0.
  float before = doubler.timer;
  while (doubler.isPlaying) {
    before = doubler.timer;
    game.Frames(1);
    if (doubler.isPlaying) {
      ASSERT_GT(doubler.timer, 0.f);
      ASSERT_FLOAT_EQ(*game.Store().LoadFloat(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING), doubler.timer);
    }
  }
  EXPECT_GT(before, 0.f);
  EXPECT_LE(before - static_cast<float>(FrameTime::kTickSeconds), 0.f) << "the boost ended on the frame reaching 0";
  EXPECT_LE(doubler.timer, 0.f);
  EXPECT_EQ(game.TimerText(), "00:00") << "its last second showed 00:00";
  EXPECT_FALSE(game.Store().HasKey(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING));
  EXPECT_TRUE(game.Game().CurrencyBoostActive) << "the flag was written before the frame's step";
  EXPECT_FALSE(game.Object("CurrencyDoublerUI.timerParent").ActiveSelf());
  EXPECT_TRUE(game.Object("CurrencyDoublerUI.videoIcon").ActiveSelf());
  EXPECT_TRUE(game.Offer().interactable);
  game.Frames(1);
  EXPECT_FALSE(game.Game().CurrencyBoostActive) << "false one frame after the boost's last";
  EXPECT_TRUE(game.Object("CurrencyDoublerUI").ActiveSelf()) << "the end animation plays first";

  // The end animation, then the doubler's own object and its glow hide; the offer stays up to be bought again.
  game.Seconds(doubler.endDelay + 0.1);
  EXPECT_FALSE(game.Object("CurrencyDoublerUI").ActiveSelf());
  EXPECT_FALSE(game.Object("CurrencyDoublerUI.fx").ActiveSelf());
  EXPECT_FALSE(game.Game().CurrencyBoostActive);
  ASSERT_TRUE(game.BuyBoost()) << "a second boost is bought as the first was";
  EXPECT_TRUE(game.Object("CurrencyDoublerUI").ActiveSelf());
  EXPECT_EQ(game.Completed(), 2);
  game.Frames(2);
  EXPECT_TRUE(game.Game().CurrencyBoostActive);
}

TEST(CurrencyDoubler, APressWhileABoostRunsIsIgnored) {
  DoublerGame game(5);
  game.Seconds(0.5);
  ASSERT_TRUE(game.BuyBoost());
  game.Seconds(5);
  EXPECT_FALSE(game.Offer().interactable);
  const float left = game.Doubler().timer;
  EXPECT_TRUE(game.Tap(kOffer)) << "the finger lands on the offer, under the running pill";
  game.Seconds(2);
  EXPECT_FALSE(game.Game().AdLoaderUI->ScreenStatus()) << "no ad was asked for";
  EXPECT_NEAR(game.Doubler().timer, left - 2, 0.05) << "the boost ran on, not started afresh";
  EXPECT_EQ(game.Completed(), 1);
}

TEST(CurrencyDoubler, ABoostBoughtDuringTheLastOnesEndAnimationIsNotHiddenByIt) {
  DoublerGame game(5);
  game.Seconds(0.5);
  ASSERT_TRUE(game.BuyBoost());
  CurrencyDoublerUI& doubler = game.Doubler();
  ASSERT_TRUE(game.Until([&] { return !doubler.isPlaying; }, kDuration + 1));
  ASSERT_TRUE(game.BuyBoost()) << "bought within a few frames of the end";
  game.Seconds(doubler.endDelay + 1);
  EXPECT_TRUE(game.Object("CurrencyDoublerUI").ActiveSelf());
  EXPECT_TRUE(game.Object("CurrencyDoublerUI.fx").ActiveSelf());
  EXPECT_TRUE(doubler.isPlaying);
  EXPECT_LT(doubler.timer, kDuration - doubler.endDelay) << "the second boost counts down";
}

TEST(CurrencyDoubler, AGameClosedDuringABoostTakesItUpOnlyWhenReopenedWithinAMinuteOfItsStart) {
  struct Case {
    int away;  // seconds between closing and reopening, 30 s into the boost
    bool resumes;
  };
  for (const Case& c : {Case{20, true}, Case{90, false}}) {
    SCOPED_TRACE(c.away);
    // The boost is bought at 0.5 s and answered a frame or two later; the game closes 30 s into it.
    DoublerGame game(5, fmt::format("31 clock +{}\n31 restart\n", c.away));
    game.Seconds(0.5);
    ASSERT_TRUE(game.BuyBoost());
    float savedAtClosing = 0;
    while (game.Runner().Sessions() == 1) {
      savedAtClosing = game.Store().LoadFloat(CurrencyDoublerUI::SAVEKEY_BOOST_TIME_REMAINING).value_or(-1);
      game.Frames(1);
    }
    EXPECT_NEAR(savedAtClosing, kDuration - 30, 0.6) << "closed about 30 s into the boost";
    game.Frames(1);
    CurrencyDoublerUI& doubler = game.Doubler();
    EXPECT_EQ(doubler.isPlaying, c.resumes);
    EXPECT_EQ(game.Game().CurrencyBoostActive, c.resumes);
    EXPECT_EQ(game.Object("CurrencyDoublerUI.fx").ActiveSelf(), c.resumes);
    EXPECT_EQ(game.Object("CurrencyDoublerUI.timerParent").ActiveSelf(), c.resumes);
    EXPECT_EQ(game.Offer().interactable, !c.resumes);
    if (c.resumes) {
      EXPECT_NEAR(doubler.timer, savedAtClosing, 2.5 / 60) << "the time saved at closing, less a frame or two";
      EXPECT_EQ(game.TimerText(), "00:29");
    }
    EXPECT_EQ(game.Runner().Report().at("boost"),
              (nlohmann::json{{"active", c.resumes}, {"remaining", c.resumes ? doubler.timer : 0.f}}));
  }
}

// Strikes pay the multiplied points while a boost runs; a sale and the level-up kickstart pay what they pay
// without one. Each credit is the balance's rise less the strikes booked meanwhile.
TEST(CurrencyDoubler, StrikesEarnTheMultipliedPointsWhileSalesAndKickstartsDoNot) {
  // Rank-1 shapes only, so every strike earns the same; the middle column is where the balls fall.
  const std::vector<ShapeSaveObject> board = {{{2, 3}, 1}, {{2, 2}, 1}, {{2, 1}, 1}, {{1, 2}, 1}};
  std::optional<long long> saleWithout;
  std::optional<long long> kickstartWithout;
  for (const bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "boosted" : "no boost");
    DoublerGame game(5, "", board);
    game.Seconds(0.5);
    if (boosted) {
      ASSERT_TRUE(game.BuyBoost());
    }
    std::vector<int> strikes;
    const Connection logging =
        game.Game().PointsAdded.Subscribe([&strikes](int /*wave*/, int points) { strikes.push_back(points); });
    const auto* shape = dynamic_cast<const DraggableShape*>(game.Game().ShapeController->SpawnedShapes().front().Get());
    ASSERT_NE(shape, nullptr);
    const int earning = shape->Earning();

    game.Seconds(6);
    ASSERT_FALSE(strikes.empty());
    const int expected = boosted ? 2 * earning : earning;  // CurrencyMultiplier 2 in the built-in tuning
    EXPECT_EQ(std::set<int>(strikes.begin(), strikes.end()), std::set<int>{expected});

    const auto credited = [&](const std::function<void()>& action) {
      strikes.clear();
      const long long before = game.Balance();
      action();
      long long struck = 0;
      for (int points : strikes) struck += points;
      return game.Balance() - before - struck;
    };

    GridCell& sold = *game.Game().GridController->GetCell({1, 2});
    BigValue price = game.Game().ShopController->GetShapeCost(1);
    price.DivideValue(BigValue(2.0));

    const long long sale = credited([&] {
      game.Drag(sold.Object(), game.Object("SellController.hitArea"));
      game.Frames(2);
    });
    EXPECT_TRUE(sold.IsEmpty()) << "the shape was sold";
    EXPECT_EQ(sale, price.ToLong());

    const long long kickstart = credited([&] {
      game.Game().ForceLevelUp();
      ASSERT_TRUE(game.Until([&] {
        const Button* offer = game.Game().LevelUpUI->rewardedButton.Get();
        return offer && offer->Object().ActiveInHierarchy() && offer->IsInteractable();
      }));
      ASSERT_TRUE(game.Tap("LevelUpUI.rewardedButton"));
      game.Seconds(2);
    });
    EXPECT_EQ(kickstart, game.Game().LevelUpUI->KickstartReward().ToLong());
    EXPECT_TRUE(game.Doubler().isPlaying == boosted);

    if (saleWithout) {
      EXPECT_EQ(sale, *saleWithout);
      EXPECT_EQ(kickstart, *kickstartWithout);
    }
    saleWithout = sale;
    kickstartWithout = kickstart;
  }
}

}  // namespace
}  // namespace gf
