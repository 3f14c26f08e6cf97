// The first-run tutorial on the whole headless game: the real scene, the real save file, taps and drags through
// the pointer path a finger takes, and the wave's real balls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/balls/ball_wave_spawner.h"
#include "game/board/grid_cell.h"
#include "game/board/shape.h"
#include "game/persistence/shape_save_type.h"
#include "game/shop/hands_scene.h"
#include "game/tutorial/move_shape_tutorial.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_hand_moving.h"
#include "game/tutorial/tutorial_hand_press.h"
#include "support/pinned_tuning.h"

namespace gf {
namespace {

using test::HandsScene;

// The pinned pacing with balls, the first wave completed by its first strike.
GameSettingsRecord QuickFirstWave() {
  GameSettingsRecord settings = test::PinnedPacingSettings();
  settings.PredefinedWaveThresholds = {4};
  return settings;
}

// A newcomer's game: the save as the folder holds it, nothing marked past the tutorial.
struct Newcomer : HandsScene {
  explicit Newcomer(const std::filesystem::path& folder, GameSettingsRecord settings = QuickFirstWave())
      : HandsScene(folder, std::move(settings), Start::AsNewcomer) {}

  TutorialController& Tutorial() { return *controller->TutorialController; }
  bool Running(std::string_view frame) { return Named(frame).ActiveInHierarchy(); }
  void Buy() {
    Tick();
    ASSERT_NE(input.Tap("ShapePurchaseUI.button"), nullptr);
    Tick();
  }
  Vec2 ShapePoint(size_t index) {
    const Shape* shape = Shapes().SpawnedShapes().at(index).Get();
    return shape->Object().Position().XY();
  }
  bool Completed() { return SaveStore(store->Folder()).LoadBool(GameController::SAVEKEY_TUTORIAL).value_or(false); }
  int Sent(std::string_view id) {
    const std::vector<std::string> ids = analytics.DesignEventIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  bool AnyTutorialEvent() {
    for (const std::string& id : analytics.DesignEventIds())
      if (id.starts_with("FTUE:")) return true;
    return false;
  }
  // Buys two shapes and drags the second onto the first; waits out the merge's bounce.
  void BuyAndMerge() {
    Buy();
    Buy();
    DragWorld(ShapePoint(1), ShapePoint(0));
    Run(0.6);
  }
  void SaveAtFrame(int frame, const std::vector<ShapeSaveObject>& board) {
    store->SaveInt(TutorialController::SAVEKEY_TUTORIAL_FRAME, frame);
    store->SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board);
  }
};

class Tutorial : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(Tutorial, AFreshGameRunsTheBuyFrameAndTheSecondPurchaseStartsTheMergeFrame) {
  Newcomer game(folder.Path());
  game.Initialize();
  EXPECT_TRUE(game.controller->IsTutorial());
  EXPECT_TRUE(game.Running("BuyShapeTutorial"));
  EXPECT_FALSE(game.Running("MergeShapeTutorial"));
  EXPECT_TRUE(game.Named("BuyShapeTutorial.hand.picture").ActiveInHierarchy()) << "the pressing hand is shown";
  EXPECT_FALSE(game.Waves().IsSpawning()) << "no wave before the move frame";

  game.Buy();
  EXPECT_EQ(game.Tutorial().CurrentFrameIndex, 0);
  EXPECT_FALSE(game.AnyTutorialEvent());
  game.Buy();
  EXPECT_EQ(game.Sent("FTUE:Funnel:BuyShapesCompleted"), 1);
  EXPECT_EQ(game.SavedInt(TutorialController::SAVEKEY_TUTORIAL_FRAME), 1);
  EXPECT_FALSE(game.Running("BuyShapeTutorial"));
  EXPECT_TRUE(game.Running("MergeShapeTutorial"));
  const auto& hand = *game.Named("MergeShapeTutorial.hand").GetComponent<TutorialHandMoving>();
  EXPECT_EQ(hand.startingPoint.Get(), &game.Shapes().SpawnedShapes()[0]->Object());
  EXPECT_EQ(hand.destinationPoint.Get(), &game.Shapes().SpawnedShapes()[1]->Object());
}

TEST_F(Tutorial, AQuitAfterTheMergeResumesAtTheMoveFrameWithOneShape) {
  {
    Newcomer first(folder.Path());
    first.Initialize();
    first.BuyAndMerge();
    EXPECT_EQ(first.Sent("FTUE:Funnel:MergeShapesCompleted"), 1);
    EXPECT_EQ(first.SavedInt(TutorialController::SAVEKEY_TUTORIAL_FRAME), 2);
  }
  Newcomer again(folder.Path());
  again.Initialize();
  EXPECT_EQ(again.Tutorial().CurrentFrameIndex, 2);
  EXPECT_TRUE(again.Running("MoveShapeTutorial"));
  EXPECT_FALSE(again.Running("BuyShapeTutorial"));
  EXPECT_EQ(again.Shapes().Count(), 1);
  EXPECT_TRUE(again.Waves().IsSpawning()) << "the move frame starts the tutorial's wave anew";
}

TEST_F(Tutorial, TheMoveTargetIsTheLeftCellWhenEmptyElseTheMiddleWithTheAimMirrored) {
  // The rule picks (1, 2) with the tutorial's aim, else (2, 2) with the aim mirrored. This turret's stream at
  // that aim falls on the centre column only, so a left target it cannot reach gives way to the cell under the
  // stream, and a shape already standing there has nothing to move.
  struct Case {
    Vec2 shapeAt;
    float angleSign;
    Vec2 target;
    bool handShown;
  };
  for (const Case& c :
       {Case{{1, 2}, -1, {2, 2}, true}, Case{{3, 2}, 1, {2, 2}, true}, Case{{2, 2}, 1, {1, 2}, false}}) {
    SCOPED_TRACE(testing::Message() << "shape at " << c.shapeAt.x << ", " << c.shapeAt.y);
    test::TempFolder saves;
    Newcomer game(saves.Path());
    game.SaveAtFrame(2, {{c.shapeAt, 1}});
    game.Initialize();
    const auto& frame = *game.Named("MoveShapeTutorial").GetComponent<MoveShapeTutorial>();
    ASSERT_NE(frame.targetCell.Get(), nullptr);
    EXPECT_EQ(frame.targetCell->GridPosition(), c.target);
    const float angle = game.settings.PredefinedWaveEmitterAngles.front();
    EXPECT_FLOAT_EQ(game.Waves().CurrentWaveSettings().EmitterAngle, c.angleSign * angle);
    EXPECT_EQ(frame.moveCompleted, !c.handShown);
    const auto& hand = *game.Named("MoveShapeTutorial.hand").GetComponent<TutorialHandMoving>();
    game.Run(0.5);
    EXPECT_EQ(hand.isVisible, c.handShown);
    if (c.handShown) {
      EXPECT_EQ(hand.destinationPoint.Get(), &frame.targetCell->Object());
      EXPECT_TRUE(game.Waves().AimStrikes(game.Waves().CurrentWaveSettings().EmitterAngle, *frame.targetCell));
    }
  }
}

TEST_F(Tutorial, MovingOntoTheTargetHidesTheHandAtOnceButOnlyTheFirstWaveEndsTheTutorial) {
  Newcomer game(folder.Path(), [] {
    GameSettingsRecord slow = QuickFirstWave();
    slow.WaveSettings.BallSpawnSettings.StartDelaySeconds = {3, 3};
    return slow;
  }());
  game.SaveAtFrame(2, {{{1, 2}, 1}});
  game.Initialize();
  auto& hand = *game.Named("MoveShapeTutorial.hand").GetComponent<TutorialHandMoving>();
  int hides = 0;
  Connection hidden = hand.onHide.Subscribe([&hides] { ++hides; });
  game.Run(0.5);
  game.DragWorld(game.CellPoint(1, 2), game.CellPoint(2, 2));
  game.Run(0.2);
  EXPECT_EQ(hides, 1) << "hidden as the shape lands on the target";
  EXPECT_TRUE(game.controller->IsTutorial()) << "the frame waits for the first wave";
  EXPECT_TRUE(game.Running("MoveShapeTutorial"));

  ASSERT_TRUE(game.RunUntil([&] { return game.controller->WaveCompleted(); }, 30));
  game.Tick();
  EXPECT_FALSE(game.controller->IsTutorial());
  EXPECT_TRUE(game.Completed());
  EXPECT_EQ(game.SavedInt(TutorialController::SAVEKEY_TUTORIAL_FRAME), 3);
  EXPECT_EQ(game.Sent("FTUE:Funnel:MoveShapeCompleted"), 1);
  EXPECT_EQ(hides, 1) << "not hidden twice";
  EXPECT_FALSE(game.Running("MoveShapeTutorial"));
}

TEST_F(Tutorial, AFirstWaveCompletedWithoutTheMoveHidesTheHandAndEndsTheTutorial) {
  Newcomer game(folder.Path());
  game.SaveAtFrame(2, {{{1, 2}, 1}});
  game.Initialize();
  auto& hand = *game.Named("MoveShapeTutorial.hand").GetComponent<TutorialHandMoving>();
  int hides = 0;
  Connection hidden = hand.onHide.Subscribe([&hides] { ++hides; });
  game.Run(1);
  // The balls aim at the empty target, so the shape left where it stands may never be struck: the wave is
  // completed the way the cheat tool completes it, through the controller's own completion.
  game.controller->ForceLevelUp();
  game.Tick();
  EXPECT_TRUE(game.Completed());
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(game.controller->IsTutorial());
  EXPECT_EQ(game.Sent("FTUE:Funnel:MoveShapeCompleted"), 1);
  // The game goes on: the completed tutorial wave finishes and the second begins.
  ASSERT_TRUE(game.RunUntil([&] { return game.Waves().CurrentWave() == 2; }, 30));
}

TEST_F(Tutorial, WithTheTutorialCompletedNoTutorialRunsAndNoTutorialEventIsSent) {
  HandsScene game(folder.Path(), QuickFirstWave());
  game.Initialize();
  EXPECT_FALSE(game.controller->IsTutorial());
  EXPECT_TRUE(game.Waves().IsSpawning());
  for (std::string_view frame : {"BuyShapeTutorial", "MergeShapeTutorial", "MoveShapeTutorial"})
    EXPECT_FALSE(game.Named(frame).ActiveInHierarchy()) << frame;
  EXPECT_FALSE(game.controller->TutorialController->IsInitialized());
  ASSERT_NE(game.input.Tap("ShapePurchaseUI.button"), nullptr);
  game.Tick();
  ASSERT_NE(game.input.Tap("ShapePurchaseUI.button"), nullptr);
  game.Run(20);
  for (const std::string& id : game.analytics.DesignEventIds()) EXPECT_FALSE(id.starts_with("FTUE:")) << id;
}

// A quit between the last frame's write and the completed flag leaves a frame index with no frame to run.
TEST_F(Tutorial, AStoredFrameAtOrPastTheLastEndsTheTutorialAtStartAndTheWavePlays) {
  for (const int stored : {3, 7}) {
    SCOPED_TRACE(stored);
    test::TempFolder saves;
    Newcomer game(saves.Path());
    game.SaveAtFrame(stored, {{{2, 2}, 1}});
    game.Initialize();
    EXPECT_FALSE(game.controller->IsTutorial());
    EXPECT_TRUE(game.Completed());
    EXPECT_TRUE(game.Waves().IsSpawning()) << "the saved wave plays";
    for (std::string_view frame : {"BuyShapeTutorial", "MergeShapeTutorial", "MoveShapeTutorial"})
      EXPECT_FALSE(game.Named(frame).ActiveInHierarchy()) << frame;
    game.Run(2);
    EXPECT_GT(game.controller->GameTime(), 1.9f);
  }
}

TEST_F(Tutorial, AThirdShapeBoughtBeforeMergingStillCompletesTheMergeFrameOnTheMerge) {
  Newcomer game(folder.Path());
  game.Initialize();
  game.Buy();
  game.Buy();
  ASSERT_TRUE(game.Running("MergeShapeTutorial"));
  game.Buy();
  ASSERT_EQ(game.Shapes().Count(), 3);
  game.Run(1);
  EXPECT_TRUE(game.Running("MergeShapeTutorial"));
  game.DragWorld(game.ShapePoint(1), game.ShapePoint(0));
  game.Run(0.6);
  EXPECT_EQ(game.Shapes().Count(), 2);
  EXPECT_EQ(game.Sent("FTUE:Funnel:MergeShapesCompleted"), 1);
  EXPECT_TRUE(game.Running("MoveShapeTutorial"));
  EXPECT_EQ(game.SavedInt(TutorialController::SAVEKEY_TUTORIAL_FRAME), 2);
}

}  // namespace
}  // namespace gf
