#include <gtest/gtest.h>

#include "engine/tween/tween_animation.h"
#include "engine/ui/text_label.h"
#include "game/balls/earnings_text.h"
#include "game/board/board_test_scene.h"

namespace gf {
namespace {

TEST(EarningsText, StaysWhereTheStrikeHappenedRisesAndIsGoneASecondLater) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(3, board.Cell(2, 2));
  const Vec3 anchor = shape->earningsTextAttachment->Position();
  shape->ShowEarningsText(BigValue(1500));

  EarningsText* text = nullptr;
  for (size_t i = 0; i < board.scene.RootCount() && !text; ++i) text = board.scene.Root(i).GetComponent<EarningsText>();
  ASSERT_NE(text, nullptr) << "detached from the shape, a root of its own";
  const Ref<EarningsText> alive = text->RefAs<EarningsText>();
  EXPECT_EQ(text->earningsText->text, "+" + BigValue(1500).ValueString());
  EXPECT_EQ(text->earningsText->color, shape->earningsTextColor);
  EXPECT_NEAR(text->Object().Position().x, anchor.x, 1e-5);
  EXPECT_NEAR(text->Object().Position().y, anchor.y, 1e-5);

  board.Shapes().MoveShape(*shape, board.Cell(2, 3));  // the shape moves on; the text does not follow
  board.Run(0.5);
  ASSERT_TRUE(alive);
  const Vec3 label = alive->earningsText->Object().Position();
  EXPECT_NEAR(label.x, anchor.x, 1e-4);
  EXPECT_GT(label.y, anchor.y + 0.2f) << "the EarnedPoints tweens lift it";
  board.Run(0.45);
  EXPECT_TRUE(alive);
  board.Run(0.1);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace gf
