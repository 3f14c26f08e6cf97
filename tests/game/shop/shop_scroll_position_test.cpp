/*
 * Checks the function that turns an entry's index into a normalized scroll position, 1 being the
 * top of the list, for entries in the middle, near the end and past it, and for lists too short to
 * scroll.
 */
#include "game/shop/shop_scroll_position.h"

#include <gtest/gtest.h>

#include <vector>

namespace gf {
namespace {

TEST(ShopScrollPosition, BringsTheEntryToTheTopWithoutCuttingOneThere) {
  // Twelve entries of 200 with 16 between them: 2576 tall, under a viewport of 1000.
  std::vector<float> tops;
  for (int i = 0; i < 12; ++i) tops.push_back(static_cast<float>(i) * 216);
  constexpr float kContent = 12 * 216;
  constexpr float kHidden = kContent - 1000;
  struct Case {
    size_t index;
    float position;
    const char* why;
  };
  // The position is 1 minus the entry's top over the hidden height of 1592. Entry 7 starts at
  // 1512, which fits; entry 8 would start at 1728.
  for (const Case& c : {
           Case{0, 1, "the first entry: the top of the list"},
           Case{3, 1 - 648 / kHidden, "its top at the viewport's top"},
           Case{7, 1 - 1512 / kHidden, "the last whose top can stand at the viewport's top"},
           Case{11, 1 - 1512 / kHidden, "near the end the list stops short of its bottom, cutting no top entry"},
           Case{40, 1 - 1512 / kHidden, "an index past the end shows the end"},
       }) {
    SCOPED_TRACE(c.why);
    EXPECT_FLOAT_EQ(ScrollPositionShowingEntry(tops, c.index, kContent, 1000), c.position);
  }
  EXPECT_EQ(ScrollPositionShowingEntry(tops, 5, kContent, kContent + 1), 1) << "a list that fits stays at the top";
  EXPECT_EQ(ScrollPositionShowingEntry({}, 0, 0, 1000), 1);
}

}  // namespace
}  // namespace gf
