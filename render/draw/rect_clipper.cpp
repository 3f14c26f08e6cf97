/*
 * Places geometry against an axis-aligned rectangle and cuts convex polygons to it one edge at a
 * time. Locate compares bounding boxes, which lets a caller skip the cutting; Clip sends the
 * polygon through ClipEdge for the left, right, top and bottom edges, each pass reading one member
 * buffer and filling the other.
 */
#include "render/draw/rect_clipper.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

// Position, colour and texture coordinates move by the same fraction t: a channel going from 0 to
// 200 at t = 0.25 becomes 50.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float from, float to) { return from + (to - from) * t; };
  auto channel = [&](Uint8 from, Uint8 to) {
    return static_cast<Uint8>(std::clamp(std::lround(mix(from, to)), 0l, 255l));
  };
  return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                    {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                     channel(a.color.a, b.color.a)},
                    {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

float Coordinate(const SDL_Vertex& vertex, bool vertical) { return vertical ? vertex.position.y : vertex.position.x; }

// One edge of the rectangle: keeps the points whose x (or y, when vertical) is at most (keepBelow) or at least
// the limit. New points land exactly on the limit, so the driver never finds them a hair outside.
void ClipEdge(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, bool vertical, float limit,
              bool keepBelow) {
  out.clear();
  auto inside = [&](const SDL_Vertex& v) {
    return keepBelow ? Coordinate(v, vertical) <= limit : Coordinate(v, vertical) >= limit;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& here = in[i];
    // The index wraps round, so the closing side from the last point to the first is cut too.
    const SDL_Vertex& next = in[(i + 1) % in.size()];
    const bool hereIn = inside(here), nextIn = inside(next);
    if (hereIn) out.push_back(here);
    // Past this line the two ends lie on different sides of the limit, so to - from is not zero.
    // From 90 to 110 with a limit of 100, t is 10 / 20 = 0.5.
    if (hereIn == nextIn) continue;
    const float from = Coordinate(here, vertical), to = Coordinate(next, vertical);
    SDL_Vertex cut = Between(here, next, (limit - from) / (to - from));
    (vertical ? cut.position.y : cut.position.x) = limit;
    out.push_back(cut);
  }
}

}  // namespace

// The first vertex seeds the box, so count must be at least 1.
RectClipper::Place RectClipper::Locate(const SDL_Vertex* vertices, size_t count) const {
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (size_t i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x);
    right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y);
    bottom = std::max(bottom, vertices[i].position.y);
  }
  const float rectRight = rect_.x + rect_.w, rectBottom = rect_.y + rect_.h;
  if (right < rect_.x || left > rectRight || bottom < rect_.y || top > rectBottom) return Place::Outside;
  if (left >= rect_.x && right <= rectRight && top >= rect_.y && bottom <= rectBottom) return Place::Inside;
  // Across may overstate: a slanted shape near a corner can have an overlapping box and yet lie
  // wholly outside, in which case Clip returns an empty polygon.
  return Place::Across;
}

const std::vector<SDL_Vertex>& RectClipper::Clip(const SDL_Vertex* polygon, size_t count) {
  result_.assign(polygon, polygon + count);
  ClipEdge(result_, scratch_, false, rect_.x, false);
  ClipEdge(scratch_, result_, false, rect_.x + rect_.w, true);
  ClipEdge(result_, scratch_, true, rect_.y, false);
  // The even number of passes leaves the final polygon in result_.
  ClipEdge(scratch_, result_, true, rect_.y + rect_.h, true);
  if (result_.size() < 3) result_.clear();  // nothing of it is left inside
  return result_;
}

}  // namespace gf
