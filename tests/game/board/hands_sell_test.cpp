/*
 * Covers selling a shape by dragging it onto the sell zone: when the zone is shown, how a hover
 * over it begins and ends, and what a sale pays and removes. The zone exists only from wave 3 on,
 * so the hover and sale tests start there. A sale takes effect at the release: balance, cell and
 * save change at once, while the shape's object stays in the zone for about half a second. The
 * hover is followed through the events of its tween, which need time to run before they can be
 * counted.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/tween/tween_animation.h"
#include "game/board/draggable_shape.h"
#include "game/board/sell_controller.h"
#include "game/shop/hands_scene.h"
#include "game/shop/shop_controller.h"

namespace gf {
namespace {

using Board = std::vector<std::array<int, 3>>;

// A price of 100 makes the sale easy to follow: half of it is 50.
GameSettingsRecord RankZeroAt100() {
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.PurchaseSettings.BasePrices[0] = 100;
  return settings;
}

// The visual root can carry several tweens, so the hover is picked by its id and not by its type
// alone.
TweenAnimation& HoverTween(test::HandsScene& game) {
  SceneObject& visual = game.Named("SellController.visualRoot");
  for (const auto& component : visual.Components())
    if (auto* tween = dynamic_cast<TweenAnimation*>(component.get()); tween && tween->Id() == "Sell_Hover")
      return *tween;
  // Googletest's ASSERT macros work only in functions that return void, so the failure is recorded
  // with ADD_FAILURE here.
  ADD_FAILURE() << "no Sell_Hover tween";
  return *visual.GetComponent<TweenAnimation>();
}

TEST(HandsSell, TheZoneIsShownFromWaveThreeOn) {
  // Waves 2 and 3 stand on either side of the threshold; 7 shows that the zone stays shown later
  // on.
  for (const auto& [wave, shown] : {std::pair{1, false}, {2, false}, {3, true}, {7, true}}) {
    test::TempFolder save;
    test::HandsScene game(save.Path());
    game.Initialize(wave);
    EXPECT_EQ(game.Named("SellController").ActiveSelf(), shown) << "wave " << wave;
  }
}

// Wave 2 is completed before its first ball and runs out; the next wave's start shows the zone.
TEST(HandsSell, TheZoneAppearsWhenWaveThreeStarts) {
  test::TempFolder save;
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  // Both values of each delay are equal, which leaves no spread, so the times below can be counted
  // exactly.
  settings.WaveSettings.BallSpawnSettings.StartDelaySeconds = {0.2f, 0.2f};
  settings.WaveSettings.BallSpawnSettings.EndDelaySeconds = {0.2f, 0.2f};
  test::HandsScene game(save.Path(), settings);
  game.Initialize(2);
  EXPECT_FALSE(game.Named("SellController").ActiveSelf());
  game.controller->ForceLevelUp();
  game.Run(0.3);
  EXPECT_EQ(game.Waves().CurrentWave(), 2);
  EXPECT_FALSE(game.Named("SellController").ActiveSelf());
  // 0.3 seconds falls within the two delays of 0.2, and 0.5 in total lies past their sum of 0.4,
  // so wave 3 has begun by now.
  game.Run(0.2);
  EXPECT_EQ(game.Waves().CurrentWave(), 3);
  EXPECT_TRUE(game.Named("SellController").ActiveSelf());
}

// Into the zone, about inside it, out again, back in, and released there: one hover start and one hover end for
// the first visit, and the release sells without ending the second hover.
TEST(HandsSell, HoveringInAndOutOfTheZoneStartsAndEndsTheHoverOnce) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), RankZeroAt100());
  game.Initialize(3);
  DraggableShape& shape = game.Place(0, 1, 2);
  TweenAnimation& hover = HoverTween(game);
  int starts = 0;
  int ends = 0;
  // The tween completes when a hover has played in and rewinds when it has played out, so the two
  // counters stand for hover starts and ends.
  Connection completed = hover.onComplete.Subscribe([&] { ++starts; });
  Connection rewound = hover.onRewind.Subscribe([&] { ++ends; });

  const Camera& camera = *game.controller->GameCamera;
  // Cell and zone are both taken as screen points, since the drag has to cross from the board to
  // an element of the interface.
  const Vec2 cell = camera.WorldToScreen(game.CellPoint(1, 2), game.scene.ScreenSize());
  const Vec2 zone = *game.input.ScreenPointOf(game.Named("SellController.hitArea"));
  game.input.PointerDown(cell);
  game.input.PointerMove(cell + Vec2{0, 60});
  EXPECT_FALSE(shape.sellHovering);
  game.input.PointerMove(zone);
  EXPECT_TRUE(shape.sellHovering);
  // The hover tween needs this time to complete; without it the start would not be counted yet.
  game.Run(0.3);
  for (const Vec2 nudge : {Vec2{20, 0}, Vec2{-30, 10}, Vec2{0, -20}}) {
    game.input.PointerMove(zone + nudge);
    game.Run(0.2);
  }
  EXPECT_EQ(starts, 1) << "moving about inside the zone does not start the hover again";
  game.input.PointerMove(cell);
  EXPECT_FALSE(shape.sellHovering);
  game.Run(0.3);
  // A second move outside the zone must not end the hover again: the count of ends stays at one.
  game.input.PointerMove(cell + Vec2{40, 0});
  game.Run(0.3);
  EXPECT_EQ(ends, 1);

  game.input.PointerMove(zone);
  game.Run(0.3);
  EXPECT_EQ(starts, 2);
  game.input.PointerUp(zone);
  game.Run(0.3);
  EXPECT_EQ(ends, 1) << "a release over the zone sells without ending the hover";
  EXPECT_TRUE(game.Cell(1, 2).IsEmpty());
}

TEST(HandsSell, ASalePaysHalfTheShopPriceAndLeavesTheBoardAtOnce) {
  for (const bool discounted : {false, true}) {
    SCOPED_TRACE(discounted ? "with the mass discount" : "at the full price");
    test::TempFolder save;
    test::HandsScene game(save.Path(), RankZeroAt100());
    game.Initialize(3);
    if (discounted) game.controller->ShopController->AddMassDiscountSeconds(300);
    DraggableShape& shape = game.Place(0, 1, 2);
    // A second shape that is not sold shows that the sale removes just the dragged one from the
    // board and the save.
    game.Place(1, 2, 2);
    game.balance->SetValue(BigValue(500.0));
    game.sounds->Clear();

    game.DragOnto(game.CellPoint(1, 2), game.Named("SellController.hitArea"));
    // At full price the sale adds 100 / 2 = 50. With the discount it adds 37.5, half of 75, so the
    // payment follows the reduced shop price.
    EXPECT_EQ(game.balance->LastValue(), BigValue(discounted ? 537.5 : 550.0));
    EXPECT_TRUE(game.Cell(1, 2).IsEmpty());
    EXPECT_EQ(game.SavedBoard(), (Board{{2, 2, 1}})) << "saved at once, before the shape's object goes";
    EXPECT_EQ(game.Shapes().Count(), 1);
    EXPECT_TRUE(shape.targetCollider->IsTrigger());
    EXPECT_EQ(game.sounds->CountOf("Sell"), 1u);
    // The pick-up and the drop sound as in any other drag, in addition to the sale's own sound.
    EXPECT_EQ(game.sounds->CountOf("ShapeMove"), 2u);

    // Taken while the object exists. This reference turns false once the object is destroyed,
    // whereas the plain shape reference must not be touched after that.
    const Ref<SceneObject> object = shape.Object().Self();
    game.Run(0.4);
    EXPECT_TRUE(object) << "still in the zone for half a second";
    game.Run(0.2);
    EXPECT_FALSE(object);
  }
}

TEST(HandsSell, ASoldShapeCannotBePickedUpAgain) {
  test::TempFolder save;
  test::HandsScene game(save.Path(), RankZeroAt100());
  game.Initialize(3);
  DraggableShape& shape = game.Place(0, 1, 2);
  game.DragOnto(game.CellPoint(1, 2), game.Named("SellController.hitArea"));
  const Vec2 inZone = shape.Object().Position().XY();
  // No time has passed since the sale, so the object is still there to press. (3, 2) is open and
  // empty, so only the refused pick-up can keep the shape off it.
  game.DragWorld(inZone, game.CellPoint(3, 2));
  EXPECT_FALSE(shape.IsDragged());
  game.Run(0.6);
  EXPECT_TRUE(game.Cell(3, 2).IsEmpty());
  EXPECT_EQ(game.SavedBoard(), Board{});
}

}  // namespace
}  // namespace gf
