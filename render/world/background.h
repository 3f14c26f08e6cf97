#pragma once

#include "render/draw/view.h"
#include "render/sdl_handles.h"

namespace gf {

// The field behind everything: a deep blue-violet gradient from top to bottom with a faint grid of dots that
// stays put in the world, and a soft darkening toward the corners. Painted once per viewport and view.
class Background {
 public:
  explicit Background(SDL_Renderer* renderer) : renderer_(renderer) {}

  void Draw(const ScreenMapping& mapping);
  // True once a picture is painted (from the first Draw on, unless its texture could not be made).
  bool Ready() const { return texture_ != nullptr; }

  // The colour at a height of the field, 0 at the top and 1 at the bottom, without dots or vignette.
  static Color GradientAt(float fromTop);
  // The dot spacing in world units.
  static constexpr float kDotSpacing = 0.5f;

 private:
  void Paint(const ScreenMapping& mapping);

  SDL_Renderer* renderer_;
  sdl::Texture texture_;
  Viewport paintedViewport_;
  Vec2 paintedCentre_;
  float paintedHalfHeight_ = 0;
};

}  // namespace gf
