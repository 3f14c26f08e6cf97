/*
 * Draws strokes as triangles whose soft edges come from two small profile textures, made once in
 * the constructor and sampled across the stroke's width. A wall is up to two capsules laid over
 * each other, the outline first and a narrower one in the line's own colour on top. A trail is a
 * single strip through the points its history returns, rebuilt on each call in vectors that keep
 * their memory between calls. World units become pixels before the triangles are made.
 */
#include "render/stroke_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/sprite_renderer.h"
#include "render/draw_utils.h"

namespace gf {
namespace {

constexpr int kProfileTexels = 64;

// A texture two texels wide whose alpha rises from both long edges over `edge` of the half width.
sdl::Texture MakeProfile(SDL_Renderer* renderer, float edge) {
  std::vector<uint8_t> pixels(2 * kProfileTexels * 4);
  for (int y = 0; y < kProfileTexels; ++y) {
    // Rows are sampled at their centres, so the outermost of the 64 has across = 0.984. With an
    // edge of 0.14 its alpha is 0.11 before smoothing and 0.035 after, and the fifth row in is
    // already opaque.
    const float across = std::abs((static_cast<float>(y) + 0.5f) / kProfileTexels * 2 - 1);  // 0 centre, 1 edge
    float alpha = std::clamp((1 - across) / edge, 0.f, 1.f);
    alpha = alpha * alpha * (3 - 2 * alpha);
    for (int x = 0; x < 2; ++x) {
      uint8_t* texel = &pixels[(static_cast<size_t>(y) * 2 + x) * 4];
      texel[0] = texel[1] = texel[2] = 255;
      texel[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  sdl::Texture texture(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, kProfileTexels));
  // The caller gets an empty handle here. SDL_RenderGeometry accepts a null texture and fills with
  // the vertex colours, so strokes still appear, with hard edges.
  if (!texture) return texture;
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), 2 * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

// u stays at 0.5 because both texel columns are alike; v runs across the stroke, 0 on one long
// edge and 1 on the other.
SDL_Vertex Vertex(Vec2 position, SDL_Color colour, float v) {
  return SDL_Vertex{{position.x, position.y}, colour, {0.5f, v}};
}

// Two equal points have no direction, so a fixed unit vector stands in and the division by zero is
// avoided.
Vec2 Perpendicular(Vec2 direction) {
  const float length = direction.Length();
  return length > 0 ? Vec2{-direction.y / length, direction.x / length} : Vec2{0, 1};
}

}  // namespace

StrokeDrawer::StrokeDrawer(SDL_Renderer* renderer, SpriteCache& cache)
    : renderer_(renderer),
      cache_(cache),
      crispProfile_(MakeProfile(renderer, 0.14f)),
      softProfile_(MakeProfile(renderer, 0.6f)) {}

void StrokeDrawer::Capsule(Vec2 start, Vec2 end, float width, Color colour, const ScreenMapping& mapping) {
  const float ppu = mapping.PixelsPerUnit();
  const float pixels = width * ppu;
  if (pixels <= 0) return;
  // The texture covers a margin around the disc, so the quad grows by it: with a margin of 0.06 a
  // 20 pixel stroke gets a 22.4 pixel quad, and the disc itself stays 20 pixels wide, flush with
  // the band.
  if (const SpriteTexture* disc = cache_.Get("disc", pixels)) {
    const Vec2 size{pixels * (1 + 2 * disc->margin), pixels * (1 + 2 * disc->margin)};
    DrawTexture(renderer_, disc->texture, mapping.ToPixels(start), size, 0, colour);
    DrawTexture(renderer_, disc->texture, mapping.ToPixels(end), size, 0, colour);
  }
  const Vec2 a = mapping.ToPixels(start);
  const Vec2 b = mapping.ToPixels(end);
  const Vec2 side = Perpendicular(b - a) * (pixels / 2);
  const SDL_Color c = ToSdlColor(colour);
  const SDL_Vertex quad[4] = {Vertex(a + side, c, 0), Vertex(a - side, c, 1), Vertex(b + side, c, 0),
                              Vertex(b - side, c, 1)};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(renderer_, crispProfile_.get(), quad, 4, indices, 6);
}

void StrokeDrawer::DrawLine(const DrawItem& item, const ScreenMapping& mapping) {
  const LineRenderer& line = item.Line();
  if (line.width <= 0) return;
  const float outline = std::max(1.5f / mapping.PixelsPerUnit(), line.width * 0.2f);
  if (line.outlineColor.a > 0) Capsule(line.start, line.end, line.width, line.outlineColor, mapping);
  Capsule(line.start, line.end, std::max(0.f, line.width - 2 * outline), line.color, mapping);
}

void StrokeDrawer::DrawTrail(const DrawItem& item, const ScreenMapping& mapping, double time) {
  TrailRenderer& trail = item.Trail();
  const auto& points = history_.Sample(trail, item.transform.position, time);
  if (points.size() < 2 || trail.time <= 0) return;
  const float halfWidth = trail.width * trail.widthMultiplier * mapping.PixelsPerUnit() / 2;
  vertices_.clear();
  indices_.clear();
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec2 here = mapping.ToPixels(points[i].position);
    // Each point is widened at right angles to the line between its neighbours, which keeps bends
    // smooth; the first and last points have one neighbour and use themselves as the other.
    const Vec2 previous = mapping.ToPixels(points[i == 0 ? 0 : i - 1].position);
    const Vec2 next = mapping.ToPixels(points[i + 1 < count ? i + 1 : i].position);
    const Vec2 side = Perpendicular(next - previous);
    // Young points are wide and opaque; the tail narrows and fades out.
    const float youth = std::clamp(1 - static_cast<float>((time - points[i].time) / trail.time), 0.f, 1.f);
    // At a quarter of the trail's lifetime youth is 0.75, giving 0.81 of the full width and 0.56
    // of the opacity. The width never falls below a quarter, so the tail vanishes by fading.
    const float width = halfWidth * (0.25f + 0.75f * youth);
    Color colour = trail.color;
    colour.a *= youth * youth;
    const SDL_Color c = ToSdlColor(colour);
    vertices_.push_back(Vertex(here + side * width, c, 0));
    vertices_.push_back(Vertex(here - side * width, c, 1));
    if (i == 0) continue;
    // Point i owns vertices 2i and 2i + 1, and joins the pair before it with two triangles: for i
    // = 1 they are 0, 1, 2 and 2, 1, 3.
    const int base = static_cast<int>(2 * i);
    for (int index : {base - 2, base - 1, base, base, base - 1, base + 1}) indices_.push_back(index);
  }
  SDL_RenderGeometry(renderer_, softProfile_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace gf
