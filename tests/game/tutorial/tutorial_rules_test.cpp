/*
 * Tables of inputs and expected results for three free functions that decide where the tutorial
 * resumes, when its merge frame ends and where its move points.
 */
#include "game/tutorial/tutorial_rules.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// With three frames the valid indices are 0 to 2. An absent or negative value starts at 0, and 3
// or more gives no frame.
TEST(TutorialRules, ResumesAtTheStoredFrameAndEndsWhenNoFrameIsLeft) {
  struct Case {
    std::optional<int> stored;
    std::optional<int> resume;
  };
  for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-4, 0}, Case{3, std::nullopt},
                        Case{9, std::nullopt}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    EXPECT_EQ(ResumeFrame(c.stored, 3), c.resume);
  }
}

// A count below the most seen means a merge happened, so 2 of 3 is done while 3 of 3 is not. A
// count of 1 is done even at 1 of 1, but 0 of 0 is not.
TEST(TutorialRules, TheMergeFrameEndsOnOneShapeOrOnAnyMerge) {
  struct Case {
    int count, most;
    bool done;
  };
  for (const Case& c : {Case{2, 2, false}, Case{1, 2, true}, Case{3, 3, false}, Case{2, 3, true}, Case{1, 1, true},
                        Case{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " of at most " << c.most);
    EXPECT_EQ(MergeFrameDone(c.count, c.most), c.done);
  }
}

TEST(TutorialRules, TheMoveTargetIsTheLeftCentreCellElseTheMiddleWithTheAimMirrored) {
  const MoveTarget free = ChooseMoveTarget(true, 12.5f);
  EXPECT_EQ(free.cell, (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(free.emitterAngle, 12.5f);
  const MoveTarget taken = ChooseMoveTarget(false, 12.5f);
  EXPECT_EQ(taken.cell, (Vec2{2, 2}));
  EXPECT_FLOAT_EQ(taken.emitterAngle, -12.5f);
}

}  // namespace
}  // namespace gf
