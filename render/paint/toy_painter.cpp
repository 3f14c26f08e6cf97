/*
 * Paints the shared toy look from a single outline field, and holds the colour helpers that go
 * with it. PaintToyBody stacks its fills from back to front: shadow, rim, lit body, shaded lower
 * edge and highlight. Adding a constant to the outline's distance gives the inner body and, from
 * that, the gloss band, so the layers follow the shape.
 */
#include "render/paint/toy_painter.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

float AngleDegrees(Vec2 v) { return std::atan2(v.y, v.x) / kDegToRad; }

float WrapDegrees(float degrees) {
  // The result lies in [-180, 180): 190 becomes -170. fmod keeps the sign of its input, hence the
  // correction below.
  degrees = std::fmod(degrees + 180.f, 360.f);
  if (degrees < 0) degrees += 360.f;
  return degrees - 180.f;
}

// The first point along a ray from the centre whose distance to the outline is `inside` (negative).
Vec2 PointAtDepth(const sdf::Field& outline, Vec2 centre, float degrees, float inside) {
  const Vec2 direction = Rotate({1, 0}, degrees);
  Vec2 last = centre;
  for (float t = 0; t < 0.7f; t += 0.004f) {
    const Vec2 p = centre + direction * t;
    // If the centre itself is not deep enough, the centre is returned.
    if (outline(p) > inside) return last;
    last = p;
  }
  return last;
}

}  // namespace

Color Lighten(Color colour, float amount) { return Lerp(colour, Color{1, 1, 1, colour.a}, amount); }
Color Darken(Color colour, float amount) {
  return {colour.r * (1 - amount), colour.g * (1 - amount), colour.b * (1 - amount), colour.a};
}
Color WithAlpha(Color colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

ToyLook LookFor(Color fill, Color rim) {
  ToyLook look;
  look.fill = fill;
  look.rim = rim;
  return look;
}

void PaintToyBody(PixelCanvas& canvas, const sdf::Field& outline, const ToyLook& look) {
  if (look.shadow > 0) {
    canvas.Fill(
        [&](Vec2 p) {
          // Sampling higher up moves the shadow down by 0.035.
          return outline(p + Vec2{0, 0.035f}) + 0.005f;
        },
        Color{0.03f, 0.02f, 0.1f, look.shadow}, 0.025f);
  }
  canvas.Fill(outline, look.rim);

  const float rim = look.rimWidth;
  const sdf::Field body = [&](Vec2 p) { return outline(p) + rim; };
  const Color top = Lighten(look.fill, look.topLight);
  const Color bottom = Darken(look.fill, look.bottomDark);
  canvas.Fill(body, [&](Vec2 p, float) {
    return Lerp(bottom, top, std::clamp(0.5f + (p.y - look.centre.y) * 1.2f, 0.f, 1.f));
  });

  // A shaded band inside the lower edge gives the body its roundness.
  canvas.Fill(body, [&](Vec2 p, float d) {
    // Runs from 0 at the body's edge to 1 at 0.09 inside, where the shade has faded out.
    const float depth = std::clamp(-d / 0.09f, 0.f, 1.f);
    const float lower = std::clamp(-(p.y - look.centre.y) * 3.f + 0.2f, 0.f, 1.f);
    return WithAlpha(look.rim, 0.35f * (1 - depth) * (1 - depth) * lower);
  });

  if (look.gloss <= 0) return;
  const sdf::Field band = [&](Vec2 p) { return std::abs(body(p) + 0.062f) - 0.021f; };
  canvas.Fill(band, [&](Vec2 p, float) {
    // Wrapping measures the short way round: -175 against 170 is 15 degrees, not -345.
    const float off = WrapDegrees(AngleDegrees(p - look.centre) - look.glossDegrees) / look.glossSpreadDegrees;
    const float weight = std::clamp(1 - off * off, 0.f, 1.f);
    return Color{1, 1, 1, look.gloss * std::sqrt(weight)};
  });
  // The dot sits just past the faded end of the arc, by default at 128 + 46 = 174 degrees, on the
  // band's middle line.
  const Vec2 dot = PointAtDepth(body, look.centre, look.glossDegrees + look.glossSpreadDegrees * 1.15f, -0.062f);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, dot, 0.024f); }, Color{1, 1, 1, look.gloss * 0.9f});
}

}  // namespace gf
