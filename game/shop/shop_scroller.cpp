/*
 * Scroll stores the ends and arms the timer; each Update then counts it down and moves the view by
 * the eased share elapsed.
 */
#include "game/shop/shop_scroller.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/ui/scroll_view.h"

namespace gf {

void ShopScroller::Scroll(float from, float to) {
  scrollFrom = from;
  scrollTo = to;
  timer = scrollTime;
}

void ShopScroller::Update() {
  if (timer <= 0) return;
  timer -= Time().deltaTime;
  // With scrollTime 0.5 and 0.2 left this is 0.6; the last update may overshoot past 1.
  const float elapsed = scrollTime > 0 ? 1 - timer / scrollTime : 1;
  const float t = std::clamp(scrollCurve.Evaluate(elapsed), 0.0f, 1.0f);
  if (ScrollView* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(Lerp(scrollFrom, scrollTo, t));
}

}  // namespace gf
