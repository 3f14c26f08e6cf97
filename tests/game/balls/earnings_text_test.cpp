/*
 * Strikes shapes on a small test board and checks the floating text that shows what each strike
 * earned. The tests call ShowEarningsText on a shape, run the board for a measured time and then
 * look for texts among the scene's root objects. Together they follow one text through its life:
 * shown, summed with close strikes, rising, hidden after a second, then used again or destroyed.
 * The last test needs no board, since it checks the font-size arithmetic alone.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/tween/tween_animation.h"
#include "engine/ui/text_label.h"
#include "game/balls/earnings_text.h"
#include "game/balls/earnings_text_fit.h"
#include "game/balls/earnings_text_pool.h"
#include "game/board/board_test_scene.h"
#include "game/board/grid_controller.h"

namespace gf {
namespace {

// Returns the first active text among the scene's root objects, or null. Children are not
// searched, so a text still attached to its shape would not be found and the tests would see null.
EarningsText* ShownText(test::BoardTestScene& board) {
  for (size_t i = 0; i < board.scene.RootCount(); ++i)
    if (auto* text = board.scene.Root(i).GetComponent<EarningsText>(); text && text->Object().ActiveSelf()) return text;
  return nullptr;
}

// The runs add up to 0.95 seconds, when the text must still be active, and then to 1.05, when it
// must be gone. The two checks pin its life to one second within a twentieth either way.
TEST(EarningsText, StaysWhereTheStrikeHappenedRisesAndLeavesASecondLater) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(3, board.Cell(2, 2));
  const Vec3 anchor = shape->earningsTextAttachment->Position();
  shape->ShowEarningsText(BigValue(1500));

  EarningsText* text = ShownText(board);
  ASSERT_NE(text, nullptr) << "detached from the shape, a root of its own";
  // The expected string is built with ValueString too, so this checks the plus sign and the amount
  // passed on, not how large numbers are abbreviated.
  EXPECT_EQ(text->earningsText->text, fmt::format("+{}", BigValue(1500).ValueString()));
  EXPECT_EQ(text->earningsText->color, shape->earningsTextColor);
  EXPECT_NEAR(text->Object().Position().x, anchor.x, 1e-5);
  EXPECT_NEAR(text->Object().Position().y, anchor.y, 1e-5);

  board.Shapes().MoveShape(*shape, board.Cell(2, 3));  // the shape moves on; the text does not follow
  board.Run(0.5);
  // The rise is read from the label's own object, while the checks above read the position of the
  // text object that holds it.
  const Vec3 label = text->earningsText->Object().Position();
  EXPECT_NEAR(label.x, anchor.x, 1e-4);
  EXPECT_GT(label.y, anchor.y + 0.2f) << "the EarnedPoints tweens lift it";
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
  // A tenth of a second in, the label must be within 0.2 of the attachment. Half a second into the
  // first showing it was already more than 0.2 up, so a label that kept its old height would fail
  // here.
  board.Run(0.1);
  EXPECT_NEAR(text->earningsText->Object().Position().y, shape->earningsTextAttachment->Position().y, 0.2f)
      << "its rise starts again from the strike";
}

TEST(EarningsText, AShownTextWhoseShapeIsGoneIsDestroyedAfterItsSecond) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(0, board.Cell(2, 2));
  shape->ShowEarningsText(BigValue(4));
  // Held as a Ref because the text is destroyed during this test: a Ref then tests false, where
  // the raw pointer from ShownText would dangle.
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
  // The text was first shown by this shape but last shown by the other. Destroying the first must
  // therefore not take the text with it, unlike in the test above, where the destroyed shape was
  // the last to show it.
  board.Shapes().DestroyShape(*first);
  board.Run(1.1);
  ASSERT_TRUE(text) << "hidden by the second shape, which showed it";
  EXPECT_FALSE(text->Object().ActiveInHierarchy());
  second->ShowEarningsText(BigValue(2));
  EXPECT_EQ(ShownText(board), text.Get());
}

// Collects texts by Showing() rather than by the active flag, in the order of the scene's roots.
// That order says nothing about which shape a text belongs to.
std::vector<EarningsText*> ShownTexts(test::BoardTestScene& board) {
  std::vector<EarningsText*> shown;
  for (size_t i = 0; i < board.scene.RootCount(); ++i)
    if (auto* text = board.scene.Root(i).GetComponent<EarningsText>(); text && text->Showing()) shown.push_back(text);
  return shown;
}

TEST(EarningsText, StrikesOnOneShapeCloseTogetherAddUpInOneRisingText) {
  test::BoardTestScene board;
  board.Initialize(2);
  DraggableShape* shape = board.Shapes().SpawnShape(0, board.Cell(2, 2));
  DraggableShape* neighbour = board.Shapes().SpawnShape(0, board.Cell(1, 2));
  // The strikes fall at about 0, 0.08 and 0.16 seconds, all inside the window, so 4 + 4 + 4 gives
  // the "+12" expected below.
  for (int strike = 0; strike < 3; ++strike) {
    shape->ShowEarningsText(BigValue(4));
    board.Run(0.08);
  }
  neighbour->ShowEarningsText(BigValue(4));
  std::vector<EarningsText*> shown = ShownTexts(board);
  ASSERT_EQ(shown.size(), 2u) << "one text for the three strikes of one shape, one for its neighbour";
  // recycledBy names the shape that showed the text, which is the way to tell the sum from the
  // neighbour's text.
  EarningsText* summed = shown[0]->recycledBy.Get() == shape ? shown[0] : shown[1];
  EXPECT_EQ(summed->earningsText->text, "+12");
  const float risen = summed->earningsText->Object().LocalPosition().y;
  EXPECT_GT(risen, 0.1f) << "it rises on from the first strike";

  board.Run(0.1);  // past the 0.3-second window: the next strike starts a text of its own
  // This strike comes about 0.34 seconds after the first one but only 0.18 after the third. That
  // it opens a new text shows that the window is counted from the first strike and is not extended
  // by later ones.
  shape->ShowEarningsText(BigValue(4));
  EXPECT_EQ(ShownTexts(board).size(), 3u);
  EXPECT_EQ(summed->earningsText->text, "+12") << "the earlier text keeps its sum";
}

TEST(EarningsText, ALongValueIsDrawnSmallerThanTheGapToTheNeighbouringShape) {
  test::BoardTestScene board;
  board.Initialize(2);
  const float spacing = board.controller->GridController->cellSpacingUnits.x;
  DraggableShape* shape = board.Shapes().SpawnShape(5, board.Cell(2, 2));
  for (const double points : {4.0, 950.0, 95'360.0, 9.5e12}) {
    SCOPED_TRACE(points);
    shape->ShowEarningsText(BigValue(points));
    EarningsText* text = ShownTexts(board).front();
    const TextLabel& label = *text->earningsText;
    // Width is font size times the width in ems, so this bounds the drawn width in world units and
    // keeps 0.15 of the cell spacing free.
    EXPECT_LE(label.fontSize * EarningsTextWidthEms(label.text), spacing - 0.15f) << label.text;
    EXPECT_LE(label.fontSize, 0.42f) << "never larger than authored";
    // Lets the text leave before the next value. Otherwise the next amount could be added to this
    // one, and front() might return the older text.
    board.Run(1.1);
  }
}

// Strikes all 25 shapes on each of 120 frames and keeps the highest number of texts seen after a
// tick. The upper bound alone would also hold if few texts were shown, so the lower bound asks for
// at least 25 at the peak.
TEST(EarningsText, TheTextsOnTheFieldAreBoundedUnderAFrenzyOfStrikes) {
  test::BoardTestScene board;
  board.Initialize(30);  // every cell open
  std::vector<DraggableShape*> shapes;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) shapes.push_back(board.Shapes().SpawnShape(2, board.Cell(x, y)));
  size_t most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (DraggableShape* shape : shapes) shape->ShowEarningsText(BigValue(24));
    board.Tick();
    most = std::max(most, ShownTexts(board).size());
  }
  EXPECT_LE(most, static_cast<size_t>(EarningsTextPool::kMostShowing));
  EXPECT_GE(most, shapes.size()) << "every shape still shows its earnings";
}

TEST(EarningsTextFit, ShrinksOnlyWhatWouldBeTooWide) {
  struct Case {
    const char* text;
    float maxWidth;
    float size;
  };
  // The size at which this text is exactly 1.4 wide. A text of 4 ems, for example, would get 1.4 /
  // 4 = 0.35.
  const float wide = 1.4f / EarningsTextWidthEms("+95.36K");
  // A maximum width of 0 means no limit: the same long text that shrinks at 1.4 keeps its full
  // 0.42 there.
  for (const Case& c :
       {Case{"+4", 1.4f, 0.42f}, Case{"+95.36K", 1.4f, wide}, Case{"+95.36K", 0, 0.42f}, Case{"", 1.4f, 0.42f}}) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(EarningsTextFontSize(c.text, 0.42f, c.maxWidth), c.size);
  }
  EXPECT_GT(EarningsTextWidthEms("+95.36K"), EarningsTextWidthEms("+9.53K"));
  EXPECT_GT(EarningsTextWidthEms("?"), EarningsTextWidthEms("8")) << "an unknown character counts as wide";
}

}  // namespace
}  // namespace gf
