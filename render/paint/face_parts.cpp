/*
 * Draws eyes and mouths by filling signed-distance fields on a PixelCanvas, back to front: a later
 * fill covers an earlier one, so the order of the Fill calls is part of each drawing. The smile,
 * the wave and the pupil-less eyes are point lists turned into round-ended strokes. PaintMouth
 * picks a private painter by name, while the two eye functions draw directly. Nothing is kept
 * between calls.
 */
#include "render/paint/face_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/paint/sdf.h"
#include "render/paint/toy_painter.h"

namespace gf {
namespace {

constexpr Color kInk = Color::FromHex(0x2e1a3a);
constexpr Color kMouthInside = Color::FromHex(0x4a1d3f);
constexpr Color kTongue = Color::FromHex(0xff8fab);

// Both ends are included, so 24 steps give 25 points. The angles may run downward, as the "happy"
// eye's do; steps is a divisor and must not be 0.
std::vector<Vec2> ArcPoints(Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps = 24) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i)
    points.push_back(centre + Rotate({radius, 0}, Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps)));
  return points;
}

void PaintSmile(PixelCanvas& canvas) {
  // The bottom of a large circle: the lowest point is at 0.62 - 0.86 = -0.24, and the ends rise to
  // about y = -0.07.
  const auto arc = ArcPoints({0, 0.62f}, 0.86f, 233, 307);
  canvas.Fill([&](Vec2 p) { return sdf::Stroke(p, arc, 0.1f); }, kInk);
}

void PaintO(PixelCanvas& canvas) {
  const sdf::Field mouth = [](Vec2 p) { return sdf::Ellipse(p, {0, -0.02f}, {0.25f, 0.33f}); };
  canvas.Fill(mouth, kInk);
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Intersect(mouth(p) + 0.06f, sdf::Circle(p, {0, -0.36f}, 0.24f));
      },
      WithAlpha(kTongue, 0.95f));
}

void PaintGrin(PixelCanvas& canvas) {
  const sdf::Field mouth = [](Vec2 p) { return sdf::Intersect(sdf::Circle(p, {0, 0.3f}, 0.62f), p.y - 0.3f) - 0.04f; };
  canvas.Fill(mouth, kInk);
  const sdf::Field inside = [&](Vec2 p) { return mouth(p) + 0.07f; };
  canvas.Fill(inside, kMouthInside);
  // The inside reaches up to y = 0.3 + 0.04 - 0.07 = 0.27 and this clip keeps y above 0.1, so the
  // teeth are a white band between the two.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(inside(p), 0.1f - p.y); }, Color{1, 1, 1, 1});
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(inside(p), sdf::Circle(p, {0.05f, -0.45f}, 0.32f)); }, kTongue);
}

void PaintTongue(PixelCanvas& canvas) {
  const sdf::Field tongue = [](Vec2 p) {
    return sdf::Intersect(sdf::Ellipse(p, {0.1f, -0.2f}, {0.2f, 0.26f}), -p.y - 0.05f);
  };
  canvas.Fill([&](Vec2 p) { return tongue(p) - 0.07f; }, kInk);
  canvas.Fill(tongue, kTongue);
  canvas.Fill(
      [](Vec2 p) {
        return sdf::Capsule(p, {0.1f, -0.1f}, {0.1f, -0.27f}, 0.022f);
      },
      WithAlpha(Darken(kTongue, 0.3f), 0.8f));
  PaintSmile(canvas);
}

void PaintWavy(PixelCanvas& canvas) {
  std::vector<Vec2> wave;
  for (int i = 0; i <= 40; ++i) {
    const float x = Lerp(-0.6f, 0.6f, static_cast<float>(i) / 40);
    // The sine repeats every 0.6 units, which gives two full waves across the 1.2 units of width.
    wave.push_back({x, 0.12f * std::sin(x * 3.14159f / 0.3f)});
  }
  canvas.Fill([&](Vec2 p) { return sdf::Stroke(p, wave, 0.085f); }, kInk);
}

}  // namespace

void PaintOpenEye(PixelCanvas& canvas, Vec2 look) {
  const Vec2 radii{0.36f, 0.46f};
  canvas.Fill([&](Vec2 p) { return sdf::Ellipse(p, {}, radii + Vec2{0.035f, 0.035f}); }, WithAlpha(kInk, 0.75f));
  canvas.Fill([&](Vec2 p) { return sdf::Ellipse(p, {}, radii); },
              [](Vec2 p, float) {
                return Lerp(Color::FromHex(0xdcd6ee), Color{1, 1, 1, 1}, std::clamp(p.y * 2 + 0.9f, 0.f, 1.f));
              });
  // Clamping look bounds the pupil's travel. At look.x = 1 its edge reaches 0.12 + 0.25 = 0.37,
  // past the eye's 0.36, which is why the fill below is cut by the sclera.
  const Vec2 pupil{std::clamp(look.x, -1.f, 1.f) * 0.12f, std::clamp(look.y, -1.f, 1.f) * 0.16f - 0.03f};
  const sdf::Field sclera = [&](Vec2 p) { return sdf::Ellipse(p, {}, radii); };
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Circle(p, pupil, 0.25f), sclera(p)); }, kInk);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, pupil + Vec2{0.08f, 0.1f}, 0.085f); }, Color{1, 1, 1, 0.95f});
}

void PaintEyeLine(PixelCanvas& canvas, std::string_view style) {
  std::vector<Vec2> line;
  if (style == "squint") {
    line = {{-0.22f, 0.28f}, {0.18f, 0}, {-0.22f, -0.28f}};
  } else if (style == "happy") {
    line = ArcPoints({0, -0.2f}, 0.32f, 160, 20);
  } else {
    // Any style other than "squint" and "happy" ends here and draws the closed lid.
    line = ArcPoints({0, 0.2f}, 0.32f, 200, 340);
  }
  canvas.Fill([&](Vec2 p) { return sdf::Stroke(p, line, 0.09f); }, kInk);
}

bool PaintMouth(PixelCanvas& canvas, std::string_view expression) {
  if (expression == "smile") {
    PaintSmile(canvas);
  } else if (expression == "o") {
    PaintO(canvas);
  } else if (expression == "grin") {
    PaintGrin(canvas);
  } else if (expression == "tongue") {
    PaintTongue(canvas);
  } else if (expression == "wavy") {
    PaintWavy(canvas);
  } else {
    // An unknown name leaves the canvas untouched.
    return false;
  }
  return true;
}

}  // namespace gf
