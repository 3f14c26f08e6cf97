#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shop/scroll_curve.h"

namespace gf {

class ScrollView;

// Scrolls a list by script along a curve, for the shops' pointing animations: from one normalised vertical
// position to another (0 the bottom, 1 the top) in scrollTime seconds of scaled game time.
class ShopScroller : public Component {
 public:
  Ref<ScrollView> scrollRect;
  // Evaluated at the share of scrollTime elapsed; its value, limited to 0..1, is how far along the scroll is.
  ScrollCurve scrollCurve = ScrollCurve::Linear();
  float scrollTime = 0.5f;
  float scrollFrom = 0;
  float scrollTo = 0;
  // Seconds left of the scroll in progress; 0 or less when none runs.
  float timer = 0;

  float Delay() const { return scrollTime; }
  // Starts a scroll from one position to the other, replacing one in progress.
  void Scroll(float from, float to);

 protected:
  void Update() override;
};

}  // namespace gf
