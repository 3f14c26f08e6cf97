#pragma once

#include <cstddef>
#include <vector>

namespace gf {

// Where the shop's list stands so that an entry is in sight and none is cut by the top of the viewport, where a
// finger aiming at a half-hidden entry would land on the header's buttons instead. entryTops are each entry's
// distance below the content's top, in list order; the result is a scroll view's normalised position (1 = the
// top). The entry is brought to the viewport's top, or, near the end of the list, the last entry whose top can
// stand there: the list then stops short of its very bottom rather than cut its top entry. A list that fits
// stays at the top.
float ScrollPositionShowingEntry(const std::vector<float>& entryTops, size_t index, float contentHeight,
                                 float viewportHeight);

}  // namespace gf
