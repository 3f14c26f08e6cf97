/*
 * Builds textured triangles in window pixels for walls and trails. A wall is up to two capsules,
 * the outline first and the narrower fill over it, each made of two end discs and a quad between
 * them. A trail is sampled from its history, thinned in pixel space, then widened into a strip
 * with two vertices per kept point. Both paths share the vertex and index vectors, which are
 * refilled before each use.
 */
#include "render/world/stroke_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/sprite_renderer.h"
#include "render/draw/draw_utils.h"
#include "render/world/polyline.h"

namespace gf {
namespace {

// A vertex on one long edge of a profile region: across 0 is one edge, 1 the other.
SDL_Vertex Vertex(Vec2 position, SDL_Color colour, const SDL_FRect& uv, float across) {
  // The horizontal coordinate stays at the region's middle, so only the place across the stroke
  // chooses the colour.
  return SDL_Vertex{{position.x, position.y}, colour, {uv.x + uv.w / 2, uv.y + uv.h * across}};
}

Vec2 Perpendicular(Vec2 direction) {
  const float length = direction.Length();
  // Coincident points have no direction; a fixed unit vector avoids dividing by zero.
  return length > 0 ? Vec2{-direction.y / length, direction.x / length} : Vec2{0, 1};
}

SDL_FPoint SdlPoint(Vec2 p) { return {p.x, p.y}; }

std::array<Vec2, 4> SquareAround(Vec2 centre, float half) {
  return {Vec2{centre.x - half, centre.y - half}, Vec2{centre.x + half, centre.y - half},
          Vec2{centre.x + half, centre.y + half}, Vec2{centre.x - half, centre.y + half}};
}

}  // namespace

void StrokeDrawer::Capsule(Vec2 start, Vec2 end, float width, Color colour, const ScreenMapping& mapping) {
  const float pixels = width * mapping.PixelsPerUnit();
  if (pixels <= 0) return;
  const Vec2 a = mapping.ToPixels(start);
  const Vec2 b = mapping.ToPixels(end);
  // Without the disc only the round ends are lost; the body is still drawn.
  if (const SpriteTexture* disc = cache_.Get("disc", pixels)) {
    const float half = pixels * (1 + 2 * disc->margin) / 2;
    batch_.Quad(disc->texture, SquareAround(a, half), disc->uv, colour);
    batch_.Quad(disc->texture, SquareAround(b, half), disc->uv, colour);
  }
  const SpriteTexture* profile = cache_.Get("stroke.crisp", 64);
  if (!profile) return;
  const Vec2 side = Perpendicular(b - a) * (pixels / 2);
  const SDL_Color c = ToSdlColor(colour);
  vertices_ = {Vertex(a + side, c, profile->uv, 0), Vertex(a - side, c, profile->uv, 1),
               Vertex(b + side, c, profile->uv, 0), Vertex(b - side, c, profile->uv, 1)};
  indices_ = {0, 1, 2, 2, 1, 3};
  batch_.Triangles(profile->texture, vertices_, indices_);
}

void StrokeDrawer::DrawLine(const DrawItem& item, const ScreenMapping& mapping) {
  const LineRenderer& line = item.Line();
  if (line.width <= 0) return;
  // At 100 pixels per unit a wall 0.1 wide is 10 pixels: the outline takes 2 on each side and the
  // fill 6. At 3 pixels or less the fill's width is 0 and Capsule skips it.
  const float outline = std::max(1.5f / mapping.PixelsPerUnit(), line.width * 0.2f);
  if (line.outlineColor.a > 0) Capsule(line.start, line.end, line.width, line.outlineColor, mapping);
  Capsule(line.start, line.end, std::max(0.f, line.width - 2 * outline), line.color, mapping);
}

void StrokeDrawer::DrawTrail(const DrawItem& item, const ScreenMapping& mapping, double time) {
  TrailRenderer& trail = item.Trail();
  // Sampling comes before the early returns, so a trail too short to draw still gathers points and
  // survives the next Prune.
  const auto& points = history_.Sample(trail, item.transform.position, time);
  if (points.size() < 2 || trail.time <= 0) return;
  const SpriteTexture* strip = cache_.Get("trail", 64);
  if (!strip) return;
  pixels_.clear();
  for (const TrailHistory::Point& point : points) pixels_.push_back(mapping.ToPixels(point.position));
  SimplifyPolyline(pixels_, kTrailTolerancePixels, kept_);
  const float halfWidth = trail.width * trail.widthMultiplier * mapping.PixelsPerUnit() / 2;
  const SDL_Color c = ToSdlColor(trail.color);
  vertices_.clear();
  indices_.clear();
  for (size_t k = 0; k < kept_.size(); ++k) {
    const size_t i = kept_[k];
    // An end point stands in for its own missing neighbour; between the ends, the side is square
    // to the line joining both neighbours.
    const Vec2 previous = pixels_[kept_[k == 0 ? 0 : k - 1]];
    const Vec2 next = pixels_[kept_[k + 1 < kept_.size() ? k + 1 : k]];
    const Vec2 side = Perpendicular(next - previous);
    // Young points are wide; the tail narrows (and the picture fades it out).
    const float youth = std::clamp(1 - static_cast<float>((time - points[i].time) / trail.time), 0.f, 1.f);
    // With a trail time of 0.4, a point 0.3 seconds old has youth 0.25 and about 0.44 of the full
    // width.
    const float width = halfWidth * (0.25f + 0.75f * youth);
    const float u = strip->uv.x + strip->uv.w * youth;
    vertices_.push_back(SDL_Vertex{SdlPoint(pixels_[i] + side * width), c, {u, strip->uv.y}});
    vertices_.push_back(SDL_Vertex{SdlPoint(pixels_[i] - side * width), c, {u, strip->uv.y + strip->uv.h}});
    if (k == 0) continue;
    // For k = 1 the triangles are 0, 1, 2 and 2, 1, 3, joining this pair to the previous one.
    const int base = static_cast<int>(2 * k);
    for (int index : {base - 2, base - 1, base, base, base - 1, base + 1}) indices_.push_back(index);
  }
  batch_.Triangles(strip->texture, vertices_, indices_);
}

}  // namespace gf
