#pragma once

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// An orthographic 2D camera looking down its object's world position (its rotation is not used).
// Screen coordinates are pixels with the origin at the top-left corner and y growing downwards; world
// coordinates have y growing upwards. The whole screen shows the visible world rectangle: when aspect differs
// from the screen's, the picture is stretched, the same way in both directions of conversion.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, in world units
  float aspect = 9.f / 16.f;   // visible width divided by visible height

  // Makes the view as wide as the screen's shape asks; the window calls it when the screen size changes.
  void MatchScreen(Vec2 screenSizePixels);

  // The world rectangle that fills the screen.
  Bounds VisibleWorldRect() const;
  Vec2 ScreenToWorld(Vec2 screenPixels, Vec2 screenSizePixels) const;
  Vec2 WorldToScreen(Vec2 world, Vec2 screenSizePixels) const;
  // Screen pixels per world unit along the vertical; 0 for an empty screen or view.
  float PixelsPerUnit(Vec2 screenSizePixels) const;
};

}  // namespace gf
