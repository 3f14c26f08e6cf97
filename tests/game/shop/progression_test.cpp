// Progression on the real game scene: the level-up screen after each completed wave, its kickstart and the
// upgrade roulette, golden shapes and the rate-us prompt, with the real restart sequence, Box2D world and save
// store. The balls are held back (HandsScene's settings) unless a test lets them fly; waves complete by force.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/balls/ball.h"
#include "game/board/golden_shape.h"
#include "game/board/golden_shape_spawner.h"
#include "game/board/shape_animator.h"
#include "game/settings/rate_us_controller.h"
#include "game/settings/ui_rate_us.h"
#include "game/shop/hands_scene.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/shop_controller.h"
#include "game/shop/upgrade_roulette.h"

namespace gf {
namespace {

// Long enough for the screen to finish opening (1 s open delay, 1 s count, the unlocked rank, the offer).
constexpr double kOpening = 3.0;

// Runs a test on the whole hands scene, with its save data in the given folder. A second instance
// on the same folder therefore stands for a restart of the game, and a test that needs a clean
// start takes a folder of its own.
struct Progression : test::HandsScene {
  explicit Progression(const std::filesystem::path& folder, GameSettingsRecord record = DefaultSettings())
      : HandsScene(folder, std::move(record)) {}

  LevelUpUI& Screen() { return *controller->LevelUpUI; }
  // Returns only after the screen has finished opening, so callers can read its final texts at
  // once. That holds only while the shop is closed: with the shop open the next wave and the
  // screen wait for it, and the test has to do the steps itself.
  void CompleteWave() {
    controller->ForceLevelUp();
    Run(kOpening);
  }
  // The named object must carry a TextLabel; the result of GetComponent is used without a check.
  std::string Text(std::string_view name) { return Named(name).GetComponent<TextLabel>()->text; }
  // Asks for activity in the hierarchy, so an object under a hidden parent counts as not shown
  // even if it is active itself.
  bool Shown(std::string_view name) { return Named(name).ActiveInHierarchy(); }
};

// Follows one screen from completion to Continue. While it is open it holds the waves and is
// listed as an open panel; closing it must undo both and count one run for the rate-us prompt.
TEST(LevelUp, TheScreenShowsTheCompletedWaveAndHoldsTheBallsUntilContinue) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(1);
  game.CompleteWave();
  ASSERT_TRUE(game.Screen().IsOpen());
  EXPECT_EQ(game.Screen().CompletedWave(), 1);
  EXPECT_EQ(game.Text("LevelUpUI.levelText"), "2") << "counted up to the coming wave";
  EXPECT_FALSE(game.Screen().KickstartOffered()) << "wave 1 offers no kickstart";
  EXPECT_FALSE(game.Shown("LevelUpUI.kickstartParent"));
  // The level number hangs in the middle when there is no kickstart; with an offer it moves to the
  // high position, as the kickstart test below checks.
  EXPECT_EQ(game.Named("LevelUpUI.levelParent").Parent(), &game.Named("LevelUpUI.levelMiddlePosition"));
  EXPECT_TRUE(game.Waves().IsPaused());
  EXPECT_EQ(game.controller->OpenPanels(), (std::vector<std::string>{"LevelUpUI"}));
  game.Run(5);
  EXPECT_TRUE(game.Screen().IsOpen()) << "the screen waits for the player";
  EXPECT_TRUE(game.Waves().IsPaused());

  // Comparing the tapped object with the button itself also shows that nothing else lies over it
  // and takes the tap.
  EXPECT_EQ(game.input.Tap("LevelUpUI.continue"), &game.Named("LevelUpUI.continue"));
  game.Run(0.5);
  EXPECT_FALSE(game.Screen().IsOpen());
  EXPECT_FALSE(game.Waves().IsPaused());
  EXPECT_TRUE(game.controller->OpenPanels().empty());
  // A fresh save counts down from 20, so the one closed screen leaves 19.
  EXPECT_EQ(game.controller->rateUsController->nextRequestCountdown(), 19) << "one run counted";
}

// The sprite of the rank picture on the level-up screen, empty when none shows.
std::string UnlockedRankSprite(Progression& game) {
  const SceneObject& parent = game.Named("LevelUpUI.shapeParent");
  // A count other than one also gives the empty string, so a stale second picture left under the
  // parent fails the cases that expect a rank.
  if (!game.Shown("LevelUpUI.shapeParent") || parent.ChildCount() != 1) return {};
  std::vector<SpriteRenderer*> sprites;
  parent.Child(0).GetComponentsInChildren(sprites);
  // A picture without any renderer gets a text of its own, because an empty string would pass as
  // "no picture" in the cases that expect none.
  return sprites.empty() ? std::string("(no sprite)") : sprites.front()->sprite;
}

TEST(LevelUp, TheUnlockedRankPictureShowsOnlyBeforeAWaveThatUnlocksOne) {
  struct Case {
    int wave;
    int rank;       // the rank the coming wave unlocks, whose picture shows; -1 for none
    bool shopOpen;  // the shop is open when the wave completes and stays open past the wave's end
  };
  // MinimumWaveUnlock 5, WaveIntervalUnlock 3: wave 8 unlocks rank 2, wave 11 rank 3, wave 35 the top rank 11.
  const Case cases[] = {{7, 2, false},   {4, -1, false},  {5, -1, false}, {10, 3, false},
                        {34, 11, false}, {37, -1, false}, {7, 2, true},   {34, 11, true}};
  // From rank 2 on, rank r unlocks at wave 5 + 3 * (r - 1). Completing wave 7 leads to wave 8 and
  // rank 2, and completing 34 leads to 35 and rank 11. Completing 5 leads to 6, which lies between
  // two unlocks, and completing 37 leads to 38, where the pattern would ask for a rank 12 that
  // does not exist.
  for (const Case& c : cases) {
    test::TempFolder save;
    GameSettingsRecord settings = Progression::DefaultSettings();
    // With the shop open the wave must run to its end, so its balls fly (onto an empty board: nothing scores).
    if (c.shopOpen) settings.WaveSettings.BallSpawnSettings.StartDelaySeconds = {0.1f, 0.1f};
    Progression game(save.Path(), settings);
    game.Initialize(c.wave);
    if (c.shopOpen) {
      // The shop has to be open before the wave completes, otherwise the screen would show at once
      // and the delayed path would go untested.
      game.controller->ShopController->Open();
      game.Run(0.5);
      game.controller->ForceLevelUp();
      game.Run(4);  // past the wave's end delay: the next wave begins as soon as the shop closes
      game.controller->ShopController->Close();
      game.Run(kOpening);
      // The current wave has already moved on here, so the picture has to follow from the
      // completed wave. After wave 7 the current wave is 8; looking one wave ahead of that would
      // give 9, which unlocks nothing.
      ASSERT_EQ(game.Waves().CurrentWave(), c.wave + 1) << "the next wave began before the screen showed";
    } else {
      game.CompleteWave();
    }
    const std::string expected = c.rank >= 0 ? "shape." + std::to_string(c.rank) : "";
    EXPECT_EQ(UnlockedRankSprite(game), expected) << "wave " << c.wave << (c.shopOpen ? ", shop open" : "");
  }
}

// The board before a kickstart, the roulette's verdict and the reward text.
TEST(LevelUp, TheKickstartOffersTheRouletteOrADoubleReward) {
  struct Case {
    std::vector<int> ranks;
    bool roulette;
    const char* reward;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, false, "+200"},          // four shapes: twice MinIdleEarnings (the prices are below it)
      {{11, 11, 11, 11, 11}, false, "+200"},  // five at the top rank
      {{0, 0, 1, 1, 2}, true, "+100"},
  };
  for (const Case& c : cases) {
    test::TempFolder save;
    Progression game(save.Path());
    game.Initialize(3);
    // The first three shapes go to columns 1 to 3 of row 2 and the other two to columns 1 and 2 of
    // row 3, so no two share a cell.
    const int columns[] = {1, 2, 3, 1, 2};
    for (size_t i = 0; i < c.ranks.size(); ++i) game.Place(c.ranks[i], columns[i], i < 3 ? 2 : 3);
    game.CompleteWave();
    EXPECT_TRUE(game.Screen().KickstartOffered());
    EXPECT_EQ(game.Named("LevelUpUI.levelParent").Parent(), &game.Named("LevelUpUI.levelHighPosition"));
    EXPECT_EQ(game.Screen().RouletteRuns(), c.roulette) << c.ranks.size() << " shapes";
    EXPECT_EQ(game.Shown("LevelUpUI.randomShapeParent"), c.roulette);
    EXPECT_EQ(game.Text("LevelUpUI.rewardText"), c.reward);
    // The gems are the same with and without the roulette; only the currency reward is doubled.
    EXPECT_EQ(game.Text("LevelUpUI.gemsRewardText"), "+5");
  }
}

// Follows the kickstart from the video to the released waves: the video pays the reward and closes
// both the screen and the shop, then the roulette keeps the waves paused until it has upgraded a
// shape and saved the board.
TEST(LevelUp, AKickstartWithTheRoulettePaysOnceKeepsTheWavesHeldUntilItEndsAndClosesTheShop) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(6);
  // Five shapes of rank 0 are just enough for the roulette, and they make the check of the saved
  // ranks at the end a plain sum.
  for (int x = 0; x < 5; ++x) game.Place(0, x, 2);
  // Balance and gems are noted before the wave completes, so the differences below cover
  // everything that was paid up to the roulette's start.
  const BigValue before = game.balance->LastValue();
  const int gems = game.controller->GemCounter->Gems();
  game.CompleteWave();
  game.controller->ShopController->Open();
  game.Run(0.5);
  ASSERT_TRUE(game.Screen().KickstartOffered());
  const BigValue reward = game.Screen().KickstartReward();
  game.Screen().ShowRewardedVideo();
  game.Run(0.5);
  // Waits frame by frame for at most 600 frames, ten seconds, and stops at the first one on which
  // the roulette rolls. The reward is thus checked right at the start of the roll.
  for (int i = 0; i < 600 && !game.controller->UpgradeRoulette->IsRolling(); ++i) game.Run(1.0 / 60);
  ASSERT_TRUE(game.controller->UpgradeRoulette->IsRolling()) << "the watched video started the roulette";
  EXPECT_EQ(game.balance->LastValue(), before + reward) << "the single reward";
  EXPECT_EQ(game.controller->GemCounter->Gems(), gems + 5);
  game.Run(0.5);
  EXPECT_FALSE(game.controller->ShopController->IsOpen());
  EXPECT_FALSE(game.Screen().IsOpen());
  EXPECT_TRUE(game.Waves().IsPaused()) << "the roulette holds the waves";
  // A copy taken while the waves are held. It is compared on the very frame that ends the loop
  // below, since a later read could find the timer counting again.
  const float goldenTimer = game.controller->GoldenShapeSpawner->timer;
  // Held until the roulette has upgraded a shape and saved the board; released a second before it ends.
  for (int i = 0; i < 1200 && game.Waves().IsPaused(); ++i) game.Run(1.0 / 60);
  EXPECT_FALSE(game.Waves().IsPaused());
  EXPECT_TRUE(game.controller->UpgradeRoulette->IsRolling()) << "the rate-us run comes a second later";
  EXPECT_FLOAT_EQ(goldenTimer, game.controller->GoldenShapeSpawner->timer) << "frozen while the roulette ran";
  int upgraded = 0;
  // The third number of a saved shape is its rank. All five started at 0, so the sum is the number
  // of ranks gained on the whole board.
  for (const auto& shape : game.SavedBoard()) upgraded += shape[2];
  EXPECT_EQ(upgraded, 1) << "one shape of the board went up one rank, and the board was saved";
}

// Pins the random pick so that the whole walk is known in advance, then checks the highlights, the
// upgraded cell, the save and the sounds against it.
TEST(Roulette, FiveCandidatesTwelveStepsStoppingOnTheFourthUpgradeItAfterVisitingEachInTurn) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(6);
  // Top row first, left to right: candidates 0 ... 4 are (1, 3), (2, 3), (0, 2), (1, 2), (2, 2).
  const std::vector<std::array<int, 2>> cells{{1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}};
  for (const auto& cell : cells) game.Place(0, cell[0], cell[1]);
  game.Place(11, 3, 2);  // at the top rank: never a candidate
  UpgradeRoulette& roulette = *game.controller->UpgradeRoulette;
  roulette.stepCount = 12;
  // A random source whose first pick among five is 3.
  uint64_t seed = 1;
  while (Random(seed).Range(0, 5) != 3) ++seed;
  // The search used up its own generators, so a new one with the found seed repeats the same first
  // pick. This works only as long as the roulette's choice is the first number drawn from it.
  Random random(seed);
  game.controller->services.random = &random;
  std::vector<int> highlights;
  Connection seen = roulette.Highlighted.Subscribe([&](int index, GridCell&) { highlights.push_back(index); });
  std::vector<std::array<int, 3>> savedWhenReleased;
  // The test pauses the waves itself, as the level-up screen would have done. The roulette
  // releases them, and that is what ends the loop below.
  game.Waves().Pause();
  roulette.StartRoulette();
  while (roulette.IsRolling() && game.Waves().IsPaused()) game.Run(1.0 / 60);
  savedWhenReleased = game.SavedBoard();
  // The walk is laid out backwards from the chosen candidate. With 12 steps and choice 3 it begins
  // at 3 - 12 = -9, which is 1 modulo 5, and its last highlight is 2, the one just before the
  // upgraded candidate.
  EXPECT_EQ(highlights, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2}));
  ASSERT_NE(game.ShapeAt(1, 2), nullptr);
  EXPECT_EQ(game.ShapeAt(1, 2)->Rank(), 1) << "candidate 3 upgraded";
  EXPECT_EQ(game.ShapeAt(3, 2)->Rank(), 11);
  // The saved shapes are listed by column, then by row, each as column, row and rank. Only the
  // cell (1, 2) differs from what was placed.
  const std::vector<std::array<int, 3>> expected{{0, 2, 0}, {1, 2, 1}, {1, 3, 0}, {2, 2, 0}, {2, 3, 0}, {3, 2, 11}};
  EXPECT_EQ(savedWhenReleased, expected) << "saved before the waves were released";
  EXPECT_EQ(game.sounds->CountOf("Roulette"), 12u);
}

TEST(GoldenShape, EightHealthCracksAtTheThirdAndSixthHitAndBreaksAtTheEighthPayingGems) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(3);
  GoldenShape* golden = game.Shapes().SpawnGoldenShape(game.Cell(2, 2));
  ASSERT_NE(golden, nullptr);
  EXPECT_EQ(golden->Health(), 8);
  // The raw pointer dangles once the shape is destroyed by the last hit, whereas the reference
  // then yields null. From here on the test goes through the reference only.
  const Ref<GoldenShape> ref = golden->RefAs<GoldenShape>();
  const int gems = game.controller->GemCounter->Gems();
  const BigValue balance = game.balance->LastValue();
  // Reads the sprite through the reference without a null check, so it may be called only while
  // the shape is alive.
  const auto sprite = [&] { return ref.Get()->shapeAnimator.Get()->sprite.Get()->sprite; };
  std::vector<std::string> looks;
  // A real ball dropped onto it each time.
  for (int hit = 1; hit <= 8 && ref.Get(); ++hit) {
    SceneObject* ball = game.scene.Instantiate(game.Waves().BallTemplate(), game.Waves().root.Get());
    ASSERT_NE(ball, nullptr);
    // The ball starts a little above the shape and falls onto it, so the hit comes from the
    // physics and not from a direct call.
    ball->SetPosition(ref.Get()->Object().Position() + Vec3{0, 1.2f, 0});
    ball->GetComponent<Ball>()->Initialize(*game.controller);
    ball->GetComponent<Ball>()->SetOptions(99, 1, game.Waves().CurrentWave());
    const int healthBefore = ref.Get()->Health();
    // Gives the ball at most two seconds and stops on the first frame with changed health. The
    // ball is then removed before it can bounce and strike a second time.
    for (int i = 0; i < 120 && ref.Get() && ref.Get()->Health() == healthBefore; ++i) game.Run(1.0 / 60);
    game.scene.Destroy(*ball);
    game.Run(1.0 / 60);
    // The eighth hit leaves nothing to look at, so eight hits give seven looks.
    if (ref.Get() && !ref.Get()->Object().IsBeingDestroyed()) looks.push_back(sprite());
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"golden.0", "golden.0", "golden.1", "golden.1", "golden.1", "golden.2",
                                             "golden.2"}));
  EXPECT_EQ(ref.Get(), nullptr) << "broken at the eighth hit";
  const int paid = game.controller->GemCounter->Gems() - gems;
  const MinMaxInt range = game.settings.GoldenShapeSettings.GemsAwarded;
  EXPECT_GE(paid, range.min);
  // The upper end of the range is exclusive.
  EXPECT_LT(paid, range.max);
  EXPECT_EQ(game.balance->LastValue(), balance) << "no currency for golden hits";
  EXPECT_GE(game.sounds->CountOf("GemPop"), 1u);
}

TEST(GoldenShape, NoneAppearsWhileTheScreenIsOpenOrTheBoardIsFullAndOneOnTheFirstFreeFrameAfter) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(1);
  GoldenShapeSpawner& spawner = *game.controller->GoldenShapeSpawner;
  game.CompleteWave();
  // Half a second is far less than the two seconds run next, so the shape would appear if the
  // timer were not held.
  spawner.timer = 0.5f;
  game.Run(2);
  EXPECT_EQ(spawner.SpawnedShape(), nullptr) << "the screen holds the waves and the timer";
  EXPECT_FLOAT_EQ(spawner.timer, 0.5f);
  game.input.Tap("LevelUpUI.continue");
  // Fill every open cell.
  for (const Ref<GridCell>& cell : game.Grid().GridCells())
    if (cell->IsUnlocked() && !cell->GetShape()) game.Shapes().SpawnShape(0, *cell);
  game.Run(2);
  EXPECT_EQ(spawner.SpawnedShape(), nullptr) << "a full board";
  // The timer has run out but is not wound up again while there is no room, which is why a free
  // cell is used on the very next frame.
  EXPECT_LE(spawner.timer, 0);
  DraggableShape* one = game.ShapeAt(2, 2);
  ASSERT_NE(one, nullptr);
  game.Shapes().DestroyShape(*one);
  game.scene.Tick();
  ASSERT_NE(spawner.SpawnedShape(), nullptr) << "placed on the first frame with a free cell";
  // Only one cell was freed, so the place of the golden shape is certain without fixing the random
  // source.
  EXPECT_EQ(spawner.SpawnedShape()->Cell(), &game.Cell(2, 2));
}

TEST(GoldenShape, AHalfBrokenOneIsBackWithFullHealthAfterARestart) {
  test::TempFolder save;
  {
    Progression game(save.Path());
    game.Initialize(3);
    GoldenShape* golden = game.Shapes().SpawnGoldenShape(game.Cell(1, 2));
    ASSERT_NE(golden, nullptr);
    SceneObject* striker = game.scene.Instantiate(game.Waves().BallTemplate(), game.Waves().root.Get());
    ASSERT_NE(striker, nullptr);
    // Calls the collision handler directly, since the way the ball arrives does not matter here.
    // Four hits of eight leave the shape alive, so the raw pointer stays valid.
    for (int i = 0; i < 4; ++i) golden->HandleCollision(*striker->GetComponent<Ball>());
    EXPECT_EQ(golden->Health(), 4);
  }
  // The first game has ended with the block above, so this one starts from what was left in the
  // folder.
  Progression again(save.Path());
  again.Initialize(3);
  // The cast gives null both for an empty cell and for an ordinary shape, so the next check covers
  // both.
  auto* restored = dynamic_cast<GoldenShape*>(again.Cell(1, 2).GetShape());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Health(), 8);
  EXPECT_EQ(again.controller->GoldenShapeSpawner->SpawnedShape(), restored) << "the current one: no second";
}

// Counts runs as the level-up screen does, answering each prompt with answer; the runs at which it asked.
std::vector<int> PromptsOver(Progression& game, int runs, void (UIRateUs::*answer)()) {
  std::vector<int> asked;
  RateUsController& rateUs = *game.controller->rateUsController;
  UIRateUs& popup = *rateUs.uiRateUS.Get();
  for (int run = 1; run <= runs; ++run) {
    rateUs.HandleRateUs();
    // The popup is looked at only after a frame has passed, and the tick after the answer lets it
    // go away before the next run is counted.
    game.scene.Tick();
    if (!popup.IsShown()) continue;
    asked.push_back(run);
    (popup.*answer)();
    game.scene.Tick();
  }
  return asked;
}

TEST(RateUs, FirstAtTheTwentiethRunThenEveryTwentyFiveAfterLaterAndNeverAfterNo) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(3);
  // The countdown begins at 20 and starts again at 25 with each prompt: 20, 20 + 25 = 45, 45 + 25
  // = 70.
  EXPECT_EQ(PromptsOver(game, 70, &UIRateUs::Later), (std::vector<int>{20, 45, 70}));
  EXPECT_TRUE(game.links.Opened().empty());

  test::TempFolder other;
  Progression refused(other.Path());
  refused.Initialize(3);
  EXPECT_EQ(PromptsOver(refused, 100, &UIRateUs::No), (std::vector<int>{20}));
  // The prompt at run 20 had already set the countdown back to 25; the refusal then stops the
  // counting, so the other 80 runs leave it there.
  EXPECT_EQ(refused.controller->rateUsController->nextRequestCountdown(), 25) << "stays where it was";
  // The default given is 1, so a key that was never written would fail the check too.
  EXPECT_EQ(refused.preferences->GetInt(RateUsController::SAVEKEY_ENABLED, 1), 0);
}

TEST(RateUs, YesOpensTheStorePageOnceAndTwoQuickAnswersCountAsOne) {
  test::TempFolder save;
  Progression game(save.Path());
  game.Initialize(3);
  RateUsController& rateUs = *game.controller->rateUsController;
  rateUs.set_nextRequestCountdown(1);
  rateUs.HandleRateUs();
  game.scene.Tick();
  UIRateUs& popup = *rateUs.uiRateUS.Get();
  ASSERT_TRUE(popup.IsShown());
  EXPECT_EQ(game.controller->OpenPanels(), (std::vector<std::string>{"UIRateUs"}));
  popup.Yes();
  // No frame passes between the two answers, so the popup must ignore the second by itself and not
  // rely on being hidden by then.
  popup.No();
  game.scene.Tick();
  EXPECT_EQ(game.links.Opened(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.gloopfall"}));
  EXPECT_FALSE(rateUs.requestEnabled());
  EXPECT_TRUE(game.controller->OpenPanels().empty());
  // A fresh game on the same preferences asks no more.
  Progression again(save.Path());
  again.Initialize(3);
  // Sixty runs are more than two full countdowns of 25, so a prompt that was still enabled would
  // have come up.
  EXPECT_TRUE(PromptsOver(again, 60, &UIRateUs::Later).empty());
}

}  // namespace
}  // namespace gf
