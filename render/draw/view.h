#pragma once

#include "engine/core/math.h"

namespace gf {

// The part of the window the field is drawn in, in window pixels (x right, y down).
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  bool operator==(const Viewport&) const = default;
};

// The largest rectangle of the given aspect (width / height) centred in the window; the rest is letterbox.
Viewport FitAspect(int windowWidth, int windowHeight, float aspect);

// The world box a camera shows: its centre and half its height in world units (y up).
struct WorldView {
  Vec2 centre;
  float halfHeight = 7;
};

// Maps world points to window pixels and back, for one viewport and view.
class ScreenMapping {
 public:
  ScreenMapping(Viewport viewport, WorldView view);

  Vec2 ToPixels(Vec2 world) const;
  Vec2 ToWorld(Vec2 pixels) const;
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const Viewport& GetViewport() const { return viewport_; }
  const WorldView& GetView() const { return view_; }
  // The visible world box.
  Vec2 WorldMin() const;
  Vec2 WorldMax() const;

 private:
  Viewport viewport_;
  WorldView view_;
  float pixelsPerUnit_;
};

}  // namespace gf
