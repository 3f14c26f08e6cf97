/*
 * Paints the themed balls, turret bases and barrels, and a few button icons, as layers of
 * distance-field fills. A themed painter first looks up its pattern or barrel shape by style name
 * and returns false before painting if the name is unknown. Otherwise PaintToyBody lays down the
 * body, and the pattern, gloss or muzzle rings go over it, so the order of the fills matters. The
 * icons need no lookup and combine simple fields directly.
 */
#include "render/paint/theme_painters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "render/paint/prop_painters.h"
#include "render/paint/sdf.h"
#include "render/paint/toy_painter.h"

namespace gf {
namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kWhite{1, 1, 1, 1};

// A pattern's field kept inside a body, a little in from its rim.
sdf::Field Inside(const sdf::Field& body, float inset, sdf::Field pattern) {
  // The larger of two distances is negative only where both are, so the pattern shows only deeper
  // than the inset. With the ball's radius of 0.47 and an inset of 0.06 it ends at radius 0.41.
  return [body, inset, pattern = std::move(pattern)](Vec2 p) { return sdf::Intersect(pattern(p), body(p) + inset); };
}

// A smooth band pattern (negative inside a band) from a wave that runs from -1 to 1: wide bands above level.
sdf::Field Bands(std::function<float(Vec2)> wave, float level, float steepness) {
  // The steepness should be near the wave's slope at the band edge, so that the result is close to
  // a true distance and the edge is smoothed evenly. The ball's stripes change by about 29.6 per
  // unit at their steepest and by about 27.7 at level 0.35, hence 28.
  return [wave = std::move(wave), level, steepness](Vec2 p) { return (level - wave(p)) / steepness; };
}

sdf::Field BallPattern(std::string_view style) {
  if (style == "stripes") return Bands([](Vec2 p) { return std::sin((p.x + p.y) * 2 * kPi / 0.3f); }, 0.35f, 28);
  if (style == "swirl")
    return Bands(
        [](Vec2 p) {
          const float r = std::sqrt(p.x * p.x + p.y * p.y);
          // Three arms, because the angle counts three times per turn; that whole number also
          // hides the jump of atan2 at half a turn. The radius term twists them: at r = 0.47 it
          // adds 7.5 radians, which moves an arm by a third of that, about 144 degrees.
          return std::sin(3 * std::atan2(p.y, p.x) + 16 * r);
        },
        0.3f, 30);
  if (style == "dots")
    return [](Vec2 p) {
      float d = sdf::Circle(p, {}, 0.09f);
      for (int i = 0; i < 5; ++i) d = sdf::Union(d, sdf::Circle(p, Rotate({0.27f, 0}, 90.f + 72.f * i), 0.075f));
      return d;
    };
  // The absolute distance to a circle, less a half width, makes a ring: here from radius 0.21 to
  // 0.33.
  if (style == "ring") return [](Vec2 p) { return std::abs(sdf::Circle(p, {}, 0.27f)) - 0.06f; };
  if (style == "star") return [](Vec2 p) { return sdf::Polygon(p, sdf::Star(5, 0.3f, 0.13f, 90)); };
  // The product is positive where both sines have the same sign, which gives alternating square
  // cells 0.16 wide. Level 0 makes the two kinds of cell equal in area.
  if (style == "checker")
    return Bands([](Vec2 p) { return std::sin(p.x * kPi / 0.16f) * std::sin(p.y * kPi / 0.16f); }, 0.f, 20);
  // An empty field tests as false, which is how the caller learns that the style is unknown.
  return {};
}

sdf::Field BasePattern(std::string_view style) {
  if (style == "stripes") return Bands([](Vec2 p) { return std::sin(p.y * 2 * kPi / 0.22f); }, 0.4f, 26);
  if (style == "dots")
    return [](Vec2 p) {
      // A start value well outside the dots; the first Union replaces it with a real distance
      // wherever that is smaller.
      float d = 1;
      for (int i = 0; i < 6; ++i) d = sdf::Union(d, sdf::Circle(p, Rotate({0.33f, 0}, 60.f * i), 0.06f));
      return d;
    };
  if (style == "petals")
    return [](Vec2 p) {
      float d = 1;
      for (int i = 0; i < 6; ++i) {
        // Ellipse is axis-aligned, so the point is turned back instead of the petal being turned
        // forward. The first petal lies at 30 degrees. Each runs outward from 0.18 to 0.42, and
        // the base's inset trims the tip at 0.41.
        const Vec2 q = Rotate(p, -60.f * i - 30.f);
        d = sdf::Union(d, sdf::Ellipse(q, {0.3f, 0}, {0.12f, 0.06f}));
      }
      return d;
    };
  if (style == "ring") return [](Vec2 p) { return std::abs(sdf::Circle(p, {}, 0.35f)) - 0.045f; };
  if (style == "star") return [](Vec2 p) { return sdf::Polygon(p, sdf::Star(5, 0.42f, 0.2f, 90)); };
  if (style == "hex")
    return [](Vec2 p) { return std::abs(sdf::Polygon(p, sdf::RegularPolygon(6, 0.36f, 90))) - 0.035f; };
  return {};
}

// The tubes of a barrel, as one outline, and where its muzzle ends (the lowest y of the tubes).
struct BarrelShape {
  // Outlives BarrelShapeOf, so the lambdas stored here must capture by value.
  sdf::Field tubes;
  std::vector<Vec2> muzzles;  // the centre of each muzzle ring
  Vec2 muzzleHalf;            // the half-size of each ring
};

std::optional<BarrelShape> BarrelShapeOf(std::string_view style) {
  const auto tube = [](float x, float half, float top, float bottom) {
    // Turns a top and a bottom edge into a centre and a half height: 0.48 and -0.38 give 0.05 and
    // 0.43. The corner radius is 0.6 of the half width, so it stays within the tube's width.
    return [=](Vec2 p) { return sdf::RoundedBox(p, {x, (top + bottom) / 2}, {half, (top - bottom) / 2}, half * 0.6f); };
  };
  if (style == "twin") {
    auto left = tube(-0.1f, 0.075f, 0.48f, -0.38f);
    auto right = tube(0.1f, 0.075f, 0.48f, -0.38f);
    return BarrelShape{
        [=](Vec2 p) { return sdf::Union(left(p), right(p)); }, {{-0.1f, -0.38f}, {0.1f, -0.38f}}, {0.1f, 0.07f}};
  }
  if (style == "triple") {
    auto a = tube(-0.15f, 0.055f, 0.48f, -0.34f);
    auto b = tube(0, 0.06f, 0.48f, -0.4f);
    auto c = tube(0.15f, 0.055f, 0.48f, -0.34f);
    return BarrelShape{[=](Vec2 p) { return sdf::Union(a(p), sdf::Union(b(p), c(p))); },
                       {{-0.15f, -0.34f}, {0, -0.4f}, {0.15f, -0.34f}},
                       {0.075f, 0.06f}};
  }
  if (style == "cone") {
    const std::vector<Vec2> cone{{-0.1f, 0.48f}, {0.1f, 0.48f}, {0.22f, -0.38f}, {-0.22f, -0.38f}};
    return BarrelShape{[core = sdf::Inset(cone, 0.05f)](Vec2 p) { return sdf::Polygon(p, core) - 0.05f; },
                       {{0, -0.38f}},
                       {0.23f, 0.08f}};
  }
  // The muzzle is centred on the tube's lower end, so its ring covers the end and reaches past it,
  // here from -0.04 down to -0.24. Moving a tube's bottom means moving its muzzle too.
  if (style == "stubby") return BarrelShape{tube(0, 0.21f, 0.48f, -0.14f), {{0, -0.14f}}, {0.24f, 0.1f}};
  if (style == "long") return BarrelShape{tube(0, 0.11f, 0.48f, -0.42f), {{0, -0.42f}}, {0.14f, 0.06f}};
  if (style == "flared") {
    auto stem = tube(0, 0.12f, 0.48f, -0.1f);
    const std::vector<Vec2> bell{{-0.12f, -0.05f}, {0.12f, -0.05f}, {0.24f, -0.4f}, {-0.24f, -0.4f}};
    return BarrelShape{[stem, core = sdf::Inset(bell, 0.04f)](Vec2 p) {
                         // The stem ends at -0.1 and the bell begins at -0.05, so they overlap,
                         // and the smooth union softens the corner where they meet.
                         return sdf::SmoothUnion(stem(p), sdf::Polygon(p, core) - 0.04f, 0.06f);
                       },
                       {{0, -0.4f}},
                       {0.25f, 0.07f}};
  }
  return std::nullopt;
}

}  // namespace

bool PaintThemedBall(PixelCanvas& canvas, std::string_view style, Color colour) {
  const sdf::Field pattern = BallPattern(style);
  if (!pattern) return false;
  // The alpha of the given colour is dropped, so the body is opaque whatever the caller passes.
  const Color fill = WithAlpha(colour, 1);
  ToyLook look = LookFor(fill, WithAlpha(Darken(fill, 0.3f), 1));
  // Zero makes PaintToyBody skip the shadow layer.
  look.shadow = 0;
  look.rimWidth = 0.06f;
  look.gloss = 0.85f;
  const sdf::Field body = [](Vec2 p) { return sdf::Circle(p, {}, 0.47f); };
  PaintToyBody(canvas, body, look);
  // The inset equals the rim width set above, so the pattern stops where the rim begins; change
  // both together.
  canvas.Fill(Inside(body, 0.06f, pattern), WithAlpha(Lighten(fill, 0.55f), 0.75f));
  // The gloss again over the pattern, so the ball keeps its shine.
  canvas.Fill([](Vec2 p) { return sdf::Ellipse(p, {-0.16f, 0.2f}, {0.12f, 0.07f}); }, Color{1, 1, 1, 0.45f});
  return true;
}

bool PaintThemedTurretBase(PixelCanvas& canvas, std::string_view style, Color colour) {
  const sdf::Field pattern = BasePattern(style);
  if (!pattern) return false;
  const Color fill = Darken(WithAlpha(colour, 1), 0.12f);
  const Color dark = Darken(fill, 0.35f);
  ToyLook look = LookFor(fill, dark);
  look.topLight = 0.3f;
  const sdf::Field body = [](Vec2 p) { return sdf::Circle(p, {}, 0.46f); };
  PaintToyBody(canvas, body, look);
  // Just more than the default rim width of 0.045, which leaves the rim clear of the pattern.
  canvas.Fill(Inside(body, 0.05f, pattern), WithAlpha(Lighten(fill, 0.45f), 0.8f));
  // A dark hub over the pattern's middle, so it must be painted after it.
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.2f); }, WithAlpha(dark, 0.6f));
  return true;
}

bool PaintThemedTurretBarrel(PixelCanvas& canvas, std::string_view style, Color colour) {
  const std::optional<BarrelShape> shape = BarrelShapeOf(style);
  if (!shape) return false;
  const Color fill = Lighten(WithAlpha(colour, 1), 0.08f);
  const Color dark = Darken(fill, 0.34f);
  ToyLook look = LookFor(fill, dark);
  // Moves the highlight from the upper left to a short stretch on the left side, which suits a
  // tall, narrow body.
  look.glossDegrees = 170;
  look.glossSpreadDegrees = 10;
  PaintToyBody(canvas, shape->tubes, look);
  // A dark strip across the tubes from y = 0.175 to 0.225, kept 0.03 inside their edges.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(shape->tubes(p) + 0.03f, std::abs(p.y - 0.2f) - 0.025f); },
              WithAlpha(dark, 0.5f));
  for (const Vec2 muzzle : shape->muzzles) {
    const Vec2 half = shape->muzzleHalf;
    const sdf::Field ring = [=](Vec2 p) { return sdf::RoundedBox(p, muzzle, half, half.y * 0.7f); };
    // Three layers from the back: a dark ring, a lighter face 0.03 inside it, and the dark
    // opening, set below the centre of the ring.
    canvas.Fill(ring, dark);
    canvas.Fill([&](Vec2 p) { return ring(p) + 0.03f; }, Darken(fill, 0.1f));
    canvas.Fill(
        [=](Vec2 p) {
          return sdf::Ellipse(p, muzzle - Vec2{0, half.y * 0.6f}, {half.x * 0.55f, 0.03f});
        },
        Color::FromHex(0x1b1740, 0.9f));
  }
  return true;
}

void PaintFacebookIcon(PixelCanvas& canvas) {
  canvas.Fill(
      [](Vec2 p) {
        const float stem = sdf::Capsule(p, {0.04f, -0.4f}, {0.04f, 0.16f}, 0.085f);
        const float hook = sdf::Capsule(p, {0.04f, 0.16f}, {0.26f, 0.34f}, 0.085f);
        const float bar = sdf::Capsule(p, {-0.14f, 0.0f}, {0.22f, 0.0f}, 0.07f);
        return sdf::Union(stem, sdf::Union(hook, bar));
      },
      kWhite);
}

void PaintInstagramIcon(PixelCanvas& canvas) {
  // The outline is 0.1 thick, running from 0.05 inside the box's edge to 0.05 outside it.
  canvas.Fill([](Vec2 p) { return std::abs(sdf::RoundedBox(p, {}, {0.36f, 0.36f}, 0.12f)) - 0.05f; }, kWhite);
  canvas.Fill([](Vec2 p) { return std::abs(sdf::Circle(p, {}, 0.15f)) - 0.05f; }, kWhite);
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {0.2f, 0.2f}, 0.05f); }, kWhite);
}

void PaintTwitterIcon(PixelCanvas& canvas) {
  canvas.Fill(
      [](Vec2 p) {
        const float body = sdf::Ellipse(p, {-0.04f, -0.05f}, {0.3f, 0.2f});
        const float head = sdf::Circle(p, {0.17f, 0.14f}, 0.14f);
        const float beak = sdf::Polygon(p, {{0.26f, 0.2f}, {0.42f, 0.24f}, {0.28f, 0.1f}});
        const float tail = sdf::Polygon(p, {{-0.28f, 0.0f}, {-0.46f, 0.2f}, {-0.36f, -0.12f}});
        return sdf::Union(sdf::SmoothUnion(body, head, 0.08f), sdf::Union(beak, tail));
      },
      kWhite);
  // The eye is painted over the white bird, so it has to come last.
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {0.2f, 0.17f}, 0.03f); }, Color::FromHex(0x1da1f2));
}

void PaintGearIcon(PixelCanvas& canvas) {
  canvas.Fill(
      [](Vec2 p) {
        float d = sdf::Circle(p, {}, 0.3f);
        for (int i = 0; i < 8; ++i) {
          // Turning the point back lets one tooth on the +x axis serve for all eight. It spans
          // 0.27 to 0.45 and so overlaps the disc of radius 0.3 without a gap.
          const Vec2 q = Rotate(p, -45.f * static_cast<float>(i));
          d = sdf::Union(d, sdf::RoundedBox(q, {0.36f, 0}, {0.09f, 0.075f}, 0.03f));
        }
        // The hole is cut after the union, so no tooth or disc can fill it again.
        return sdf::Subtract(d, sdf::Circle(p, {}, 0.13f));
      },
      kWhite);
}

}  // namespace gf
