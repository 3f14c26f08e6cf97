/*
 * Scrolls a list vertically by rewriting its anchored y. Measure brings the list and the viewport
 * into one space, the position getter and setter turn those extents into a fraction and back, and
 * the drag handlers move the list with the pointer, then pass the result through that pair to keep
 * it in bounds. Nothing is cached but the drag's starting values, so each call measures the layout
 * afresh.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace gf {

namespace {
// Slack in viewport units: content taller by no more than this counts as fitting, which also keeps
// the division by the hidden height away from zero.
constexpr float kFitsEpsilon = 1e-3f;
}

std::optional<ScrollView::Extents> ScrollView::Measure() const {
  const RectTransform* list = content.Get();
  if (!list) return std::nullopt;
  const SceneObject& viewObject = viewport ? viewport->Object() : Object();
  const std::optional<UiPlacement> view = PlacementOf(viewObject);
  const std::optional<UiPlacement> listPlacement = PlacementOf(list->Object());
  if (!view || !listPlacement) return std::nullopt;
  // Content corners in the viewport's space, through the shared canvas space.
  float minY = 0, maxY = 0;
  bool first = true;
  for (const Vec2 corner : listPlacement->toCanvas.Corners(listPlacement->rect)) {
    const std::optional<Vec2> local = view->toCanvas.Inverse(corner);
    if (!local) return std::nullopt;
    // The first corner seeds both bounds; starting from 0 would wrongly stretch the range to
    // include 0.
    minY = first ? local->y : std::min(minY, local->y);
    maxY = first ? local->y : std::max(maxY, local->y);
    first = false;
  }
  Extents extents{minY, maxY - minY, view->rect.y, view->rect.height, 1};
  // One anchored unit of the content moves it by this much in the viewport's space.
  if (const SceneObject* parent = list->Object().Parent()) {
    if (const std::optional<UiPlacement> parentPlacement = PlacementOf(*parent)) {
      const Vec2 up = parentPlacement->toCanvas.ApplyVector({0, 1});
      const std::optional<Vec2> a = view->toCanvas.Inverse(parentPlacement->toCanvas.origin);
      const std::optional<Vec2> b = view->toCanvas.Inverse(parentPlacement->toCanvas.origin + up);
      // Subtracting the mapped origin leaves only scale and rotation: if one parent unit spans 2
      // viewport units, the factor is 0.5. It stays 1 when the step has almost no vertical part.
      if (a && b && std::abs(b->y - a->y) > 1e-6f) extents.viewToAnchored = 1 / (b->y - a->y);
    }
  }
  return extents;
}

float ScrollView::VerticalNormalizedPosition() const {
  const std::optional<Extents> e = Measure();
  if (!e) return 1;
  const float hidden = e->contentHeight - e->viewHeight;
  if (hidden <= kFitsEpsilon) return 1;
  // 1 shows the top, 0 the bottom: with content 300 and view 100, a content bottom 200 below the
  // view's gives 200 / 200 = 1.
  return (e->viewMin - e->contentMin) / hidden;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  const std::optional<Extents> e = Measure();
  if (!e) return;
  const float hidden = e->contentHeight - e->viewHeight;
  const float clamped = std::clamp(position, 0.f, 1.f);
  // Top-aligned content fits when hidden <= 0: its bottom sits above the viewport's.
  const float targetMin =
      hidden <= kFitsEpsilon ? e->viewMin + e->viewHeight - e->contentHeight : e->viewMin - clamped * hidden;
  content->anchoredPosition.y += (targetMin - e->contentMin) * e->viewToAnchored;
}

std::optional<float> ScrollView::ViewportHeightInContentUnits() const {
  const std::optional<Extents> e = Measure();
  if (!e) return std::nullopt;
  return e->viewHeight * e->viewToAnchored;
}

// Uses the parent's space because it stays put while the content scrolls, and anchoredPosition is
// expressed in its units.
std::optional<float> ScrollView::ContentParentY(Vec2 screenPosition) const {
  const RectTransform* list = content.Get();
  if (!list || !list->Object().Parent()) return std::nullopt;
  const std::optional<UiPlacement> parent = PlacementOf(*list->Object().Parent());
  if (!parent) return std::nullopt;
  const std::optional<Vec2> local = parent->ScreenToLocal(screenPosition);
  if (!local) return std::nullopt;
  return local->y;
}

void ScrollView::OnBeginDrag(const PointerEventData& eventData) {
  // From the press, so the distance covered before the drag threshold is not lost.
  const std::optional<float> y = ContentParentY(eventData.pressPosition);
  dragging_ = y.has_value();
  if (!dragging_) return;
  dragStartPointerY_ = *y;
  dragStartAnchoredY_ = content->anchoredPosition.y;
}

void ScrollView::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || !content) return;
  const std::optional<float> y = ContentParentY(eventData.position);
  if (!y) return;
  content->anchoredPosition.y = dragStartAnchoredY_ + (*y - dragStartPointerY_);
  // The getter may give a value outside 0 to 1; the setter clamps it, pulling overshoot back to
  // the edge.
  SetVerticalNormalizedPosition(VerticalNormalizedPosition());
}

void ScrollView::OnEndDrag(const PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace gf
