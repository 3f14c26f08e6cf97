/*
 * Follows booked points into the average of the last second and from there to the earnings bar.
 * Points go in through the controller with a wave number, frames are run, and the counter's
 * average or the bar's slider and label is read afterwards. At least one frame runs between a
 * booking and the read that depends on it. Thresholds and delays are set before Initialize, so
 * that the first wave starts with them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/board/draggable_shape.h"
#include "wave_scene.h"

namespace gf {
namespace {

using test::WaveScene;

// A running wave that no strike completes.
struct RunningWave : WaveScene {
  RunningWave() {
    // One entry for each of waves 1 and 2, because one of the tests goes on into the second wave.
    settings.PredefinedWaveThresholds = {1'000'000, 1'000'000};
    FixDelays(0.5f, 0.5f, 0.5f);
    Initialize();
  }
  int Average() const { return counter->CurrentAverage(); }
};

TEST(AverageScore, TheWindowSumsTheLastSecondOfRealTimeEvenWhileTheGameIsPaused) {
  RunningWave game;
  // The window runs on real time: a paused game (time scale 0) still ages the strikes out.
  game.controller->PauseGame();
  game.controller->AddPoints(1, 50);
  game.TickSeconds(0.4);
  game.controller->AddPoints(1, 50);
  game.Tick();
  EXPECT_EQ(game.Average(), 100) << "two strikes of 50, 0.4 s apart";
  // Counting the single frame above, the first strike is now about 0.97 s old. The next 0.1 s
  // takes it past one second while the second strike is only about 0.67 s old, so the sum falls
  // from 100 to 50 and not to 0.
  game.TickSeconds(0.55);
  EXPECT_EQ(game.Average(), 100) << "the first is not yet a second old";
  game.TickSeconds(0.1);
  EXPECT_EQ(game.Average(), 50);
  game.TickSeconds(0.4);
  EXPECT_EQ(game.Average(), 0);
  EXPECT_TRUE(game.counter->ScoreList().empty());
}

TEST(AverageScore, PointsOfAnEarlierWavesBallRaiseTheBalanceButNotTheAverage) {
  RunningWave game;
  DraggableShape* shape = game.shapes->SpawnShape(0, game.Cell("Cell.0.0"));
  ASSERT_NE(shape, nullptr);
  ASSERT_TRUE(game.TickUntil([&] { return game.BallCount() == 1; }, 2));
  // Held as a Ref because the ball may be destroyed during the wave change; the Ref then tests
  // false instead of dangling.
  const Ref<Ball> earlier = game.Balls().front()->RefAs<Ball>();
  EXPECT_EQ(earlier->Wave(), 1);

  // Wave 1 ends; its ball is still in play when wave 2 begins.
  game.CompleteWave();
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 3));
  EXPECT_EQ(game.Average(), 0) << "each wave starts from zero";
  ASSERT_TRUE(earlier) << "still falling";

  std::vector<std::pair<int, int>> booked;
  Connection points = game.controller->PointsAdded.Subscribe([&](int wave, int amount) {
    booked.push_back({wave, amount});
  });
  // Calling the handler directly puts the strike on a known frame of wave 2, without waiting for
  // the ball to fall onto the shape.
  earlier->HandleCollision(shape);
  game.Tick();
  EXPECT_EQ(booked, (std::vector<std::pair<int, int>>{{1, shape->Earning()}})) << "booked for the balance";
  EXPECT_EQ(game.Average(), 0) << "but not for wave 2's average";

  // A record of another wave left in the list is dropped on the next frame.
  game.counter->AddScore(1, 40);
  game.controller->AddPoints(2, 7);
  game.Tick();
  EXPECT_EQ(game.Average(), 7);
  EXPECT_EQ(game.counter->ScoreList().size(), 1u);
}

TEST(AverageScore, TheTutorialKeepsEveryStrikeOfItsWave) {
  RunningWave game;
  game.controller->StartTutorial();
  // By the time of the read the first strike is 3 s old and would have left a one-second window.
  // Only a sum that keeps all three gives 3 x 10 = 30.
  for (int i = 0; i < 3; ++i) {
    game.controller->AddPoints(1, 10);
    game.TickSeconds(1);
  }
  game.Tick();
  EXPECT_EQ(game.Average(), 30);
}

TEST(AverageScore, AWindowBeyondTheIntegerRangeHoldsAtItsMaximum) {
  RunningWave game;
  // Two strikes of 2,147,483,647 add up to 4,294,967,294, which a 32-bit int can't hold. The
  // average has to stop at the maximum and not wrap to a negative number.
  game.controller->AddPoints(1, INT32_MAX);
  game.controller->AddPoints(1, INT32_MAX);
  game.Tick();
  EXPECT_EQ(game.Average(), INT32_MAX);
}

TEST(EarningsBar, TheRateShownNeverPassesTheThresholdAndTheFinishReversesTheCompletedLook) {
  WaveScene game;
  game.settings.PredefinedWaveThresholds = {100, 2000};
  game.FixDelays(0.5f, 0.5f, 1);
  game.Initialize();
  Slider& slider = *game.scene.FindByName("ScorePerSecondUI.slider")->GetComponent<Slider>();
  TextLabel& text = *game.scene.FindByName("ScorePerSecondUI.counterText")->GetComponent<TextLabel>();
  EXPECT_EQ(slider.MaxValue(), 100);

  game.controller->AddPoints(1, 40);
  game.TickSeconds(0.6);
  EXPECT_EQ(text.text, "40/s");
  EXPECT_FLOAT_EQ(slider.Value(), 40) << "eased there in half a second";
  EXPECT_EQ(text.font, "DejaVuSans");

  // The 40 points from 0.6 s ago are still in the window, so the sum is well above the threshold
  // of 100, yet the label and the slider must stop at 100.
  game.controller->AddPoints(1, 300);
  game.TickSeconds(0.6);
  EXPECT_TRUE(game.controller->WaveCompleted());
  EXPECT_EQ(text.text, "100/s") << "the threshold at most";
  EXPECT_FLOAT_EQ(slider.Value(), 100);
  EXPECT_EQ(text.font, "DejaVuSans-Bold") << "the filled look";
  EXPECT_TRUE(game.tweens.IsTweening(*game.scene.FindByName("ScorePerSecondUI.fill"))) << "the shine plays";

  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 2; }, 3));
  EXPECT_EQ(slider.MaxValue(), 2000) << "the new wave's threshold";
  EXPECT_EQ(text.font, "DejaVuSans");
  game.TickSeconds(1.1);
  EXPECT_EQ(text.text, "0/s") << "the window was emptied with the finish";
}

}  // namespace
}  // namespace gf
