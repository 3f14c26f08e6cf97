#pragma once

#include <SDL.h>

#include <vector>

namespace gf {

// Cuts convex polygons of textured, coloured vertices to an axis-aligned rectangle, interpolating texture
// coordinates and colours along the cut edges as the rasteriser would. Mesa's software rasteriser sends every
// batch that has a single vertex outside the viewport through its slow clipping path (a few milliseconds a frame
// with a ball or a floating number at the edge), so geometry is clipped here, where it is cheap, before it is
// handed over.
class RectClipper {
 public:
  // Points with x in [left, right] and y in [top, bottom] are inside.
  void SetRect(const SDL_FRect& rect) { rect_ = rect; }
  const SDL_FRect& Rect() const { return rect_; }

  enum class Place { Inside, Outside, Across };
  // Where the points' bounding box lies.
  Place Locate(const SDL_Vertex* vertices, size_t count) const;

  // The part of the convex polygon (its vertices in order) inside the rectangle, as a polygon in the same order:
  // empty when nothing is left. Valid until the next call.
  const std::vector<SDL_Vertex>& Clip(const SDL_Vertex* polygon, size_t count);

 private:
  SDL_FRect rect_{0, 0, 0, 0};
  std::vector<SDL_Vertex> result_;
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace gf
