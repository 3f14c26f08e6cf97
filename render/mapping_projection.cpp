/*
 * Shifts points between the field's pixels and the window's by the viewport's corner, around
 * ScreenMapping's conversions: with viewport.x at 100, field pixel 5 is window pixel 105.
 */
#include "render/mapping_projection.h"

namespace gf {

Vec2 MappingProjection::ScreenToWorld(Vec2 screenPixels) const {
  const Viewport& viewport = mapping_.GetViewport();
  return mapping_.ToWorld(
      {screenPixels.x + static_cast<float>(viewport.x), screenPixels.y + static_cast<float>(viewport.y)});
}

Vec2 MappingProjection::WorldToScreen(Vec2 worldPoint) const {
  const Viewport& viewport = mapping_.GetViewport();
  const Vec2 window = mapping_.ToPixels(worldPoint);
  return {window.x - static_cast<float>(viewport.x), window.y - static_cast<float>(viewport.y)};
}

}  // namespace gf
