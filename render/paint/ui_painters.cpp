/*
 * Paints interface pieces and icons as layered distance-field fills, from back to front: typically
 * a shadow, a darker lip, a lighter face and a gloss. Lengths are in units of the piece's height,
 * which is 1, except in PaintPanel, which converts pixel counts through the canvas's pixel size.
 * Nothing is kept between calls.
 */
#include "render/paint/ui_painters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/paint/sdf.h"
#include "render/paint/toy_painter.h"

namespace gf {
namespace {

constexpr Color kShadow{0.03f, 0.02f, 0.12f, 0.4f};

float Pill(Vec2 p, float halfWidth, float inset = 0) {
  // The radius shrinks with the box, so an inset pill keeps fully round ends: a half width of 2
  // with an inset of 0.1 gives a box of 1.9 by 0.4 with radius 0.4. An inset larger than the
  // radius is held at square corners by the max below.
  const float radius = std::min(halfWidth, 0.5f) - inset;
  return sdf::RoundedBox(p, {}, {halfWidth - inset, 0.5f - inset}, std::max(0.f, radius));
}

}  // namespace

void PaintPill(PixelCanvas& canvas, float halfWidth) {
  // Adding to y samples the pill higher up, which moves the shadow down by 0.07.
  canvas.Fill([&](Vec2 p) { return Pill(p + Vec2{0, 0.07f}, halfWidth); }, kShadow, 0.05f);
  canvas.Fill([&](Vec2 p) { return Pill(p, halfWidth); }, Color::FromHex(0xb8b8c8));
  canvas.Fill(
      [&](Vec2 p) {
        // Inset and raised by the same 0.05, the face runs from -0.4 to 0.5: it meets the top edge
        // and leaves 0.1 of the darker lip showing below.
        return Pill(p - Vec2{0, 0.05f}, halfWidth, 0.05f);
      },
      [](Vec2 p, float) {
        return Lerp(Color::FromHex(0xe4e4ee), Color{1, 1, 1, 1}, std::clamp(p.y + 0.6f, 0.f, 1.f));
      });
  // The gloss: a soft band across the upper half.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(Pill(p, halfWidth, 0.1f), 0.12f - p.y); }, Color{1, 1, 1, 0.45f},
              0.02f);
}

void PaintPanel(PixelCanvas& canvas, float halfWidth) {
  // The corner radius is 34 pixels, limited to half the shorter side. With a pixel size of 0.005
  // that is 0.17, but a panel of half width 0.1 gets 0.1.
  const float radius = std::min({0.5f * std::min(halfWidth * 2, 1.f), 34 * canvas.PixelSize(), 0.5f});
  auto panel = [&](Vec2 p, float inset) {
    // Reducing the radius by the inset keeps the inner and outer corners concentric, so the border
    // has an even width.
    return sdf::RoundedBox(p, {}, {halfWidth - inset, 0.5f - inset}, std::max(0.f, radius - inset));
  };
  const float pixel = canvas.PixelSize();
  canvas.Fill([&](Vec2 p) { return panel(p + Vec2{0, 6 * pixel}, 0); }, kShadow, 10 * pixel);
  canvas.Fill([&](Vec2 p) { return panel(p, 0); }, Color::FromHex(0xd6d0ec));
  canvas.Fill([&](Vec2 p) { return panel(p, 4 * pixel); },
              [&](Vec2 p, float) {
                return Lerp(Color::FromHex(0xeeeaf8), Color{1, 1, 1, 1}, std::clamp(p.y + 0.5f, 0.f, 1.f));
              });
}

void PaintRoundButton(PixelCanvas& canvas, float halfWidth) {
  const float radius = std::min(halfWidth, 0.5f);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p + Vec2{0, 0.06f}, {}, radius); }, kShadow, 0.04f);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, {}, radius); }, Color::FromHex(0xb8b8c8));
  canvas.Fill(
      [&](Vec2 p) {
        // At radius 0.5 the face runs from -0.4 to 0.48, so the lip is 0.02 thick at the top and
        // 0.1 at the bottom.
        return sdf::Circle(p, {0, 0.04f}, radius - 0.06f);
      },
      [](Vec2 p, float) {
        return Lerp(Color::FromHex(0xe4e4ee), Color{1, 1, 1, 1}, std::clamp(p.y + 0.6f, 0.f, 1.f));
      });
  canvas.Fill(
      [&](Vec2 p) {
        // The second term is negative only above y = 0.1, which limits the gloss to the upper
        // part.
        return sdf::Intersect(sdf::Circle(p, {0, 0.04f}, radius - 0.12f), 0.1f - p.y);
      },
      Color{1, 1, 1, 0.4f}, 0.02f);
}

void PaintBar(PixelCanvas& canvas, float halfWidth) {
  canvas.Fill([&](Vec2 p) { return Pill(p, halfWidth); }, Color{1, 1, 1, 1});
  // Shades only the part below y = -0.1.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(Pill(p, halfWidth), p.y + 0.1f); }, Color{0, 0, 0, 0.12f});
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(Pill(p, halfWidth, 0.12f), 0.05f - p.y); }, Color{1, 1, 1, 0.35f},
              0.03f);
}

void PaintGlow(PixelCanvas& canvas, float halfWidth) {
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Ellipse(p, {}, {halfWidth, 0.5f});
      },
      [&](Vec2 p, float) {
        // The distance is scaled to reach 1 on the ellipse's edge, so half width must not be zero.
        // The squared falloff gives 0.25 halfway out and 0 at the edge, which leaves no visible
        // outline.
        const float r = Vec2{p.x / halfWidth, p.y / 0.5f}.Length();
        return Color{1, 1, 1, std::clamp(1 - r, 0.f, 1.f) * std::clamp(1 - r, 0.f, 1.f)};
      });
}

void PaintPlayIcon(PixelCanvas& canvas) {
  // The inset makes room for the 0.08 of rounding added in the fill.
  const std::vector<Vec2> triangle = sdf::Inset({{-0.3f, 0.38f}, {0.42f, 0}, {-0.3f, -0.38f}}, 0.08f);
  canvas.Fill([&](Vec2 p) { return sdf::Polygon(p, triangle) - 0.08f; }, Color{1, 1, 1, 1});
}

void PaintGemIcon(PixelCanvas& canvas) {
  // The same corners as the gem shape in shape_outlines.cpp; keep them equal if the icon is to
  // match it.
  const std::vector<Vec2> outline{{-0.25f, 0.3f}, {0.25f, 0.3f}, {0.45f, 0.08f}, {0, -0.42f}, {-0.45f, 0.08f}};
  const std::vector<Vec2> core = sdf::Inset(outline, 0.04f);
  const sdf::Field gem = [&](Vec2 p) { return sdf::Polygon(p, core) - 0.04f; };
  canvas.Fill(gem, Color::FromHex(0xae3ec9));
  canvas.Fill([&](Vec2 p) { return gem(p) + 0.05f; },
              [](Vec2 p, float) {
                return Lerp(Color::FromHex(0xda77f2), Color::FromHex(0xf3d9fa), std::clamp(p.y + 0.5f, 0.f, 1.f));
              });
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Intersect(sdf::Polygon(p, {{-0.14f, 0.08f}, {0, 0.3f}, {0.14f, 0.08f}}), gem(p));
      },
      Color{1, 1, 1, 0.5f});
  // The line stops short of the side corners at 0.45, so it stays within the body.
  canvas.Fill([](Vec2 p) { return sdf::Stroke(p, {{-0.4f, 0.08f}, {0.4f, 0.08f}}, 0.02f); }, Color{1, 1, 1, 0.6f});
}

void PaintCoinIcon(PixelCanvas& canvas) {
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.46f); }, Color::FromHex(0xe67700));
  canvas.Fill(
      [](Vec2 p) {
        // Raised by 0.02, the face leaves a rim 0.04 thick at the top and 0.08 at the bottom.
        return sdf::Circle(p, {0, 0.02f}, 0.4f);
      },
      [](Vec2 p, float) {
        return Lerp(Color::FromHex(0xfab005), Color::FromHex(0xffec99), std::clamp(p.y + 0.5f, 0.f, 1.f));
      });
  canvas.Fill(
      [](Vec2 p) {
        return std::abs(sdf::Circle(p, {0, 0.02f}, 0.28f)) - 0.03f;
      },
      Color::FromHex(0xf08c00, 0.7f));
  canvas.Fill([](Vec2 p) { return sdf::Capsule(p, {-0.16f, 0.22f}, {-0.24f, 0.05f}, 0.04f); }, Color{1, 1, 1, 0.7f});
}

void PaintCloseIcon(PixelCanvas& canvas) {
  canvas.Fill(
      [](Vec2 p) {
        // Both strokes go into one field, so their crossing is filled once.
        return sdf::Union(sdf::Capsule(p, {-0.26f, -0.26f}, {0.26f, 0.26f}, 0.09f),
                          sdf::Capsule(p, {-0.26f, 0.26f}, {0.26f, -0.26f}, 0.09f));
      },
      Color{1, 1, 1, 1});
}

}  // namespace gf
