#pragma once

#include "engine/input/screen_projection.h"
#include "render/view.h"

namespace gf {

// The window's camera as the pointer input sees it: screen pixels of the field (origin top-left) to world
// points and back, for the current viewport and view.
class MappingProjection : public IScreenProjection {
 public:
  void Set(const ScreenMapping& mapping) { mapping_ = mapping; }
  Vec2 ScreenToWorld(Vec2 screenPixels) const override;
  Vec2 WorldToScreen(Vec2 worldPoint) const override;

 private:
  ScreenMapping mapping_{Viewport{}, WorldView{}};
};

}  // namespace gf
