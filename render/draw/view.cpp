/*
 * Fits a letterboxed viewport into the window and converts between world units and window pixels
 * for it. The scale comes from the height alone; ToPixels and ToWorld both match the viewport's
 * centre to the view's centre and turn y over, so each undoes the other up to rounding.
 */
#include "render/draw/view.h"

#include <algorithm>
#include <cmath>

namespace gf {

Viewport FitAspect(int windowWidth, int windowHeight, float aspect) {
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  Viewport viewport;
  // A window wider than the aspect is limited by its height: 1920 by 1080 at aspect 0.5 gives a
  // 540 by 1080 viewport at x = (1920 - 540) / 2 = 690.
  if (static_cast<float>(windowWidth) / static_cast<float>(windowHeight) > aspect) {
    viewport.height = windowHeight;
    viewport.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * aspect)));
  } else {
    viewport.width = windowWidth;
    viewport.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) / aspect)));
  }
  viewport.x = (windowWidth - viewport.width) / 2;
  viewport.y = (windowHeight - viewport.height) / 2;
  return viewport;
}

// The lower bound on halfHeight keeps the scale finite. A viewport 700 pixels high with a
// halfHeight of 7 gives 50 pixels per unit.
ScreenMapping::ScreenMapping(Viewport viewport, WorldView view)
    : viewport_(viewport),
      view_(view),
      pixelsPerUnit_(static_cast<float>(viewport.height) / (2 * std::max(1e-3f, view.halfHeight))) {}

Vec2 ScreenMapping::ToPixels(Vec2 world) const {
  return {static_cast<float>(viewport_.x) + static_cast<float>(viewport_.width) / 2 +
              (world.x - view_.centre.x) * pixelsPerUnit_,
          static_cast<float>(viewport_.y) + static_cast<float>(viewport_.height) / 2 -
              (world.y - view_.centre.y) * pixelsPerUnit_};
}

Vec2 ScreenMapping::ToWorld(Vec2 pixels) const {
  return {view_.centre.x +
              (pixels.x - static_cast<float>(viewport_.x) - static_cast<float>(viewport_.width) / 2) / pixelsPerUnit_,
          view_.centre.y -
              (pixels.y - static_cast<float>(viewport_.y) - static_cast<float>(viewport_.height) / 2) / pixelsPerUnit_};
}

// Pixel y grows downwards, so the smallest world corner is the viewport's bottom left.
Vec2 ScreenMapping::WorldMin() const {
  return ToWorld({static_cast<float>(viewport_.x), static_cast<float>(viewport_.y + viewport_.height)});
}

Vec2 ScreenMapping::WorldMax() const {
  return ToWorld({static_cast<float>(viewport_.x + viewport_.width), static_cast<float>(viewport_.y)});
}

}  // namespace gf
