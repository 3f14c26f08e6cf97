/*
 * Turns a shape rank into the distance field, colours and face position that painters need.
 * ShapeOutline builds most ranks from polygon points, usually scaled by Fit and then rounded by
 * RoundedPolygon; the flower and the crown melt several fields together instead. The returned
 * fields own copies of their points, so they stay valid after the call. The three functions that
 * take a rank clamp it themselves and so agree on out-of-range input.
 */
#include "render/paint/shape_outlines.h"

#include <algorithm>
#include <cmath>

#include "render/paint/toy_painter.h"

namespace gf {
namespace {

constexpr float kPi = 3.14159265358979f;

// Scales and centres points so that their bounds fill a box of the given half extents.
std::vector<Vec2> Fit(std::vector<Vec2> points, Vec2 half) {
  // The bounds start from the first point, so the list must not be empty, and it must span both
  // axes or the scale below divides by zero.
  Vec2 low = points[0], high = points[0];
  for (Vec2 p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Vec2 centre = (low + high) / 2;
  // Taking the smaller scale for both axes keeps the proportions. The triangle is about 1.73 by
  // 1.5 before fitting, so its width decides: 0.94 / 1.73 gives 0.54, and its height ends a little
  // under the allowed 0.84.
  const float scale = std::min(2 * half.x / (high.x - low.x), 2 * half.y / (high.y - low.y));
  for (Vec2& p : points) p = (p - centre) * scale;
  return points;
}

sdf::Field RoundedPolygon(std::vector<Vec2> points, float rounding) {
  // The inset happens once, here; subtracting the rounding in the field then pushes the edges back
  // out and turns the corners into arcs.
  std::vector<Vec2> core = sdf::Inset(points, rounding);
  return [core, rounding](Vec2 p) { return sdf::Polygon(p, core) - rounding; };
}

std::vector<Vec2> HeartPoints() {
  std::vector<Vec2> points;
  constexpr int kSamples = 96;
  for (int i = 0; i < kSamples; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / kSamples;
    const float s = std::sin(t);
    // At t = 0 this gives (0, 5), the notch, and at t = pi (0, -17), the lower tip. The loop stops
    // before a full turn, so the first point is not repeated.
    points.push_back({16 * s * s * s, 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)});
  }
  return Fit(points, {0.45f, 0.42f});
}

sdf::Field Flower() {
  return [](Vec2 p) {
    float d = sdf::Circle(p, {}, 0.2f);
    for (int i = 0; i < 6; ++i) {
      // The petals reach 0.262 + 0.185 = 0.447 from the centre, inside the unit box; the first one
      // points straight up.
      const Vec2 petal = Rotate({0.262f, 0}, 90.f + 60.f * static_cast<float>(i));
      d = sdf::SmoothUnion(d, sdf::Circle(p, petal, 0.185f), 0.05f);
    }
    return d;
  };
}

sdf::Field Crown() {
  const std::vector<Vec2> body{{-0.39f, -0.33f}, {0.39f, -0.33f}, {0.44f, 0.18f}, {0.2f, -0.02f},
                               {0, 0.27f},       {-0.2f, -0.02f}, {-0.44f, 0.18f}};
  sdf::Field outline = RoundedPolygon(body, 0.05f);
  return [outline](Vec2 p) {
    float d = outline(p);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {-0.43f, 0.24f}, 0.065f), 0.03f);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {0.43f, 0.24f}, 0.065f), 0.03f);
    d = sdf::SmoothUnion(d, sdf::Circle(p, {0, 0.34f}, 0.07f), 0.03f);
    return d;
  };
}

const std::vector<Vec2>& GemPoints() {
  // GemFacetLines repeats these corners as line ends, so the two must change together.
  static const std::vector<Vec2> points{{-0.25f, 0.3f}, {0.25f, 0.3f}, {0.45f, 0.08f}, {0, -0.42f}, {-0.45f, 0.08f}};
  return points;
}

}  // namespace

sdf::Field ShapeOutline(int rank) {
  // A rank of -1 gives the circle and 12 the gem; after clamping, only 11 reaches the default.
  switch (std::clamp(rank, 0, kShapeRankCount - 1)) {
    case 0:
      return [](Vec2 p) { return sdf::Circle(p, {}, 0.4f); };
    case 1:
      return RoundedPolygon(Fit(sdf::RegularPolygon(3, 1, 90), {0.47f, 0.42f}), 0.1f);
    case 2:
      return [](Vec2 p) { return sdf::RoundedBox(p, {}, {0.4f, 0.4f}, 0.12f); };
    case 3:
      return RoundedPolygon(Fit(sdf::RegularPolygon(5, 1, 90), {0.45f, 0.44f}), 0.08f);
    case 4:
      return RoundedPolygon(Fit(sdf::RegularPolygon(6, 1, 0), {0.49f, 0.44f}), 0.05f);
    case 5:
      return RoundedPolygon({{0, 0.47f}, {0.38f, 0}, {0, -0.47f}, {-0.38f, 0}}, 0.07f);
    case 6:
      return RoundedPolygon(Fit(sdf::Star(5, 1, 0.5f, 90), {0.48f, 0.46f}), 0.06f);
    case 7: {
      std::vector<Vec2> heart = HeartPoints();
      // The sampled curve is already smooth, so it is only grown by 0.015 rather than inset and
      // rounded.
      return [heart](Vec2 p) { return sdf::Polygon(p, heart) - 0.015f; };
    }
    case 8:
      return RoundedPolygon(sdf::RegularPolygon(8, 0.49f, 22.5f), 0.035f);
    case 9:
      return Flower();
    case 10:
      return Crown();
    default:
      return RoundedPolygon(GemPoints(), 0.035f);
  }
}

ShapeStyle ShapeStyleOf(int rank) {
  // Indexed by rank, in the same order as the cases of ShapeOutline.
  static constexpr uint32_t kFills[kShapeRankCount] = {0xff6b6b, 0xffa94d, 0xffd43b, 0x69db7c, 0x38d9a9, 0x4dabf7,
                                                       0x748ffc, 0xda77f2, 0xf783ac, 0xffffff, 0xfcc419, 0xe599f7};
  rank = std::clamp(rank, 0, kShapeRankCount - 1);
  const Color fill = Color::FromHex(kFills[rank]);
  if (rank == 9) return {fill, Color::FromHex(0xb197fc)};   // white petals, pastel lilac rim
  if (rank == 10) return {fill, Color::FromHex(0xf08c00)};  // gold, orange rim
  return {fill, Darken(fill, 0.25f)};
}

FaceAnchor ShapeFaceAnchor(int rank) {
  switch (std::clamp(rank, 0, kShapeRankCount - 1)) {
    case 1:
      return {{0, -0.09f}, 0.78f};
    case 5:
      return {{0, 0}, 0.8f};
    case 6:
      return {{0, -0.02f}, 0.74f};
    case 7:
      return {{0, 0.03f}, 0.9f};
    case 9:
      return {{0, 0}, 0.78f};
    case 10:
      return {{0, 0.0f}, 0.78f};
    case 11:
      return {{0, 0.02f}, 0.8f};
    default:
      return {{0, 0}, 1};
  }
}

sdf::Field GoldenOutline() {
  return [](Vec2 p) { return sdf::RoundedBox(p, {}, {0.41f, 0.41f}, 0.13f); };
}

std::vector<std::vector<Vec2>> GemFacetLines() {
  return {{{-0.45f, 0.08f}, {0.45f, 0.08f}},
          {{-0.25f, 0.3f}, {-0.14f, 0.08f}, {0, 0.3f}, {0.14f, 0.08f}, {0.25f, 0.3f}},
          {{-0.14f, 0.08f}, {0, -0.42f}},
          {{0.14f, 0.08f}, {0, -0.42f}}};
}

}  // namespace gf
