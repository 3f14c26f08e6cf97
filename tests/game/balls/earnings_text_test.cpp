/*
 * Checks the floating text of a strike from its appearance to its reuse. The tests call
 * ShowEarningsText on a shape directly, so no ball is needed. A text stays for one second and is
 * then hidden for the next strike, or destroyed if the shape that showed it last no longer exists.
 * Pointers are compared to tell a reused text from a new one.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/tween/tween_animation.h"
#include "engine/ui/text_label.h"
#include "game/balls/earnings_text.h"
#include "game/board/board_test_scene.h"

namespace gf {
namespace {

// Looks only at the roots themselves, not at their children, because a shown text is detached from
// its shape. Hidden texts are passed over, and null means that none is showing.
EarningsText* ShownText(test::BoardTestScene& board) {
  for (size_t i = 0; i < board.scene.RootCount(); ++i)
    if (auto* text = board.scene.Root(i).GetComponent<EarningsText>(); text && text->Object().ActiveSelf()) return text;
  return nullptr;
}

TEST(EarningsText, StaysWhereTheStrikeHappenedRisesAndLeavesASecondLater) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(3, board.Cell(2, 2));
  // Copied before the shape moves, so it stays the place of the strike for the later comparisons.
  const Vec3 anchor = shape->earningsTextAttachment->Position();
  shape->ShowEarningsText(BigValue(1500));

  EarningsText* text = ShownText(board);
  ASSERT_NE(text, nullptr) << "detached from the shape, a root of its own";
  EXPECT_EQ(text->earningsText->text, fmt::format("+{}", BigValue(1500).ValueString()));
  EXPECT_EQ(text->earningsText->color, shape->earningsTextColor);
  EXPECT_NEAR(text->Object().Position().x, anchor.x, 1e-5);
  EXPECT_NEAR(text->Object().Position().y, anchor.y, 1e-5);

  board.Shapes().MoveShape(*shape, board.Cell(2, 3));  // the shape moves on; the text does not follow
  board.Run(0.5);
  // The rise is read from the label's own object, which the tweens lift; the checks above read the
  // root, which marks the place of the strike.
  const Vec3 label = text->earningsText->Object().Position();
  EXPECT_NEAR(label.x, anchor.x, 1e-4);
  EXPECT_GT(label.y, anchor.y + 0.2f) << "the EarnedPoints tweens lift it";
  // 0.95 s after the strike the text must still be there; the next 0.1 s makes it 1.05 s, and it
  // must be gone.
  board.Run(0.45);
  EXPECT_TRUE(text->Object().ActiveInHierarchy());
  board.Run(0.1);
  EXPECT_FALSE(text->Object().ActiveInHierarchy()) << "gone from the field a second after it was shown";
  EXPECT_EQ(ShownText(board), nullptr);

  // The next strike on the same shape shows the same text again, filled afresh, where the shape now stands.
  shape->ShowEarningsText(BigValue(8));
  EXPECT_EQ(ShownText(board), text);
  EXPECT_EQ(text->earningsText->text, fmt::format("+{}", BigValue(8).ValueString()));
  EXPECT_NEAR(text->Object().Position().y, shape->earningsTextAttachment->Position().y, 1e-5);
  // After 0.5 s the first rise was already more than 0.2 units high. Staying within 0.2 after 0.1
  // s shows that the label did not go on from where the last rise ended.
  board.Run(0.1);
  EXPECT_NEAR(text->earningsText->Object().Position().y, shape->earningsTextAttachment->Position().y, 0.2f)
      << "its rise starts again from the strike";
}

TEST(EarningsText, AShownTextWhoseShapeIsGoneIsDestroyedAfterItsSecond) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(0, board.Cell(2, 2));
  shape->ShowEarningsText(BigValue(4));
  // A Ref and not a pointer, because the end of this test is the destruction of the text. Being
  // detached, the text outlives the shape destroyed on the next line.
  const Ref<EarningsText> text = ShownText(board)->RefAs<EarningsText>();
  board.Shapes().DestroyShape(*shape);
  board.Run(0.5);
  EXPECT_TRUE(text) << "still rising over the empty cell";
  board.Run(0.6);
  EXPECT_FALSE(text);
}

// Hidden texts are shared by all shapes, and go back to the shape that showed them last.
TEST(EarningsText, AHiddenTextIsTheNextTextOfAnyShape) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* first = board.Shapes().SpawnShape(0, board.Cell(2, 2));
  DraggableShape* second = board.Shapes().SpawnShape(1, board.Cell(2, 3));
  first->ShowEarningsText(BigValue(4));
  const Ref<EarningsText> text = ShownText(board)->RefAs<EarningsText>();
  board.Run(1.1);
  ASSERT_EQ(ShownText(board), nullptr);

  second->ShowEarningsText(BigValue(9));
  ASSERT_EQ(ShownText(board), text.Get()) << "the first shape's text, not a new one";
  EXPECT_EQ(text->earningsText->text, fmt::format("+{}", BigValue(9).ValueString()));
  EXPECT_NEAR(text->Object().Position().y, second->earningsTextAttachment->Position().y, 1e-5);
  // The first shape had this text made, but the second showed it last. If the text still belonged
  // to its first shape, it would be destroyed at the end of its second and not hidden.
  board.Shapes().DestroyShape(*first);
  board.Run(1.1);
  ASSERT_TRUE(text) << "hidden by the second shape, which showed it";
  EXPECT_FALSE(text->Object().ActiveInHierarchy());
  second->ShowEarningsText(BigValue(2));
  EXPECT_EQ(ShownText(board), text.Get());
}

}  // namespace
}  // namespace gf
