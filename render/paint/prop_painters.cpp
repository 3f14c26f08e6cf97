/*
 * Paints the game's pieces by layering fills on a PixelCanvas. Most solid pieces build a ToyLook
 * from a fill and a rim colour, adjust it, pass it with an outline to PaintToyBody, and then add
 * details on top; the look must be complete before that call. Details are usually intersected with
 * the outline shrunk by a small margin, which keeps them off the rim. Cells, silhouettes, the
 * shine, the shadow and the particle skip the toy body and are plain fills.
 */
#include "render/paint/prop_painters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/paint/sdf.h"
#include "render/paint/shape_outlines.h"
#include "render/paint/toy_painter.h"

namespace gf {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

void PaintGemFacets(PixelCanvas& canvas, const sdf::Field& outline) {
  // Adding to a distance shrinks the shape: facets and lines stop 0.045 inside the outline.
  const sdf::Field body = [&](Vec2 p) { return outline(p) + 0.045f; };
  auto facet = [&](std::vector<Vec2> triangle, Color colour) {
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Polygon(p, triangle), body(p)); }, colour);
  };
  facet({{-0.14f, 0.08f}, {0.14f, 0.08f}, {0, -0.42f}}, Color{1, 1, 1, 0.22f});
  facet({{-0.45f, 0.08f}, {-0.14f, 0.08f}, {0, -0.42f}}, Color{0.35f, 0.1f, 0.45f, 0.16f});
  facet({{-0.14f, 0.08f}, {0, 0.3f}, {0.14f, 0.08f}}, Color{1, 1, 1, 0.3f});
  facet({{0.25f, 0.3f}, {0.14f, 0.08f}, {0.45f, 0.08f}}, Color{1, 1, 1, 0.12f});
  for (const auto& line : GemFacetLines())
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Stroke(p, line, 0.011f), body(p)); }, Color{1, 1, 1, 0.7f});
}

void PaintCrownDetails(PixelCanvas& canvas, const sdf::Field& outline) {
  const sdf::Field body = [&](Vec2 p) { return outline(p) + 0.045f; };
  // The absolute value makes a horizontal band, here y from -0.304 to -0.22. The jewels sit on its
  // centre line, and their radius of 0.034 fits its half height of 0.042.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(body(p), std::abs(p.y + 0.262f) - 0.042f); },
              WithAlpha(Color::FromHex(0xe67700), 0.45f));
  const Color jewels[3] = {Color::FromHex(0xff6b6b), Color::FromHex(0x4dabf7), Color::FromHex(0xff6b6b)};
  for (int i = 0; i < 3; ++i) {
    const Vec2 centre{-0.22f + 0.22f * static_cast<float>(i), -0.262f};
    canvas.Fill([&](Vec2 p) { return sdf::Circle(p, centre, 0.034f); }, jewels[i]);
    canvas.Fill([&](Vec2 p) { return sdf::Circle(p, centre + Vec2{-0.011f, 0.011f}, 0.011f); }, Color{1, 1, 1, 0.8f});
  }
}

void PaintFlowerCentre(PixelCanvas& canvas) {
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.205f); },
              [](Vec2 p, float) {
                return Lerp(Color::FromHex(0xffe8a3), Color::FromHex(0xfff6d6), std::clamp(p.y * 2 + 0.5f, 0.f, 1.f));
              });
}

// Damage adds up: level 2 keeps the cracks of level 1 and extends them, one new branch starting
// where the first crack ended at (0.06, -0.08). Branches begin on a point of their trunk so the
// strokes join. Levels below 1 give no cracks, and those above 2 look like 2.
std::vector<std::vector<Vec2>> CracksFor(int damage) {
  std::vector<std::vector<Vec2>> cracks;
  if (damage >= 1) {
    cracks.push_back({{0.42f, 0.2f}, {0.26f, 0.12f}, {0.2f, -0.02f}, {0.06f, -0.08f}});
    cracks.push_back({{0.26f, 0.12f}, {0.22f, 0.3f}});
    cracks.push_back({{0.2f, -0.02f}, {0.3f, -0.2f}});
  }
  if (damage >= 2) {
    cracks.push_back({{-0.42f, -0.12f}, {-0.26f, -0.16f}, {-0.16f, -0.3f}, {-0.02f, -0.34f}});
    cracks.push_back({{-0.26f, -0.16f}, {-0.2f, 0.02f}, {-0.3f, 0.14f}});
    cracks.push_back({{0.06f, -0.08f}, {0.1f, -0.26f}});
  }
  return cracks;
}

}  // namespace

void PaintShape(PixelCanvas& canvas, int rank) {
  const sdf::Field outline = ShapeOutline(rank);
  const ShapeStyle style = ShapeStyleOf(rank);
  ToyLook look = LookFor(style.fill, style.rim);
  if (rank == 9) look.gloss = 0.6f;
  PaintToyBody(canvas, outline, look);
  if (rank == 9) PaintFlowerCentre(canvas);
  if (rank == 10) PaintCrownDetails(canvas, outline);
  if (rank == 11) PaintGemFacets(canvas, outline);
}

void PaintShapeSilhouette(PixelCanvas& canvas, int rank) {
  const sdf::Field outline = ShapeOutline(rank);
  canvas.Fill(outline, Color::FromHex(0x3b3470));
  // Covers all but the outer 0.035 of the first fill, which remains as the faint edge.
  canvas.Fill([&](Vec2 p) { return outline(p) + 0.035f; }, Color::FromHex(0x15112e));
}

void PaintBall(PixelCanvas& canvas, Color colour) {
  // The alpha is forced to 1, so a translucent theme colour still gives a solid ball.
  ToyLook look = LookFor(WithAlpha(colour, 1), WithAlpha(Darken(colour, 0.3f), 1));
  look.shadow = 0;
  look.rimWidth = 0.06f;
  look.gloss = 0.85f;
  PaintToyBody(
      canvas, [](Vec2 p) { return sdf::Circle(p, {}, 0.47f); }, look);
}

void PaintTurretBase(PixelCanvas& canvas, Color colour) {
  const Color fill = Darken(WithAlpha(colour, 1), 0.12f);
  const Color dark = Darken(fill, 0.35f);
  ToyLook look = LookFor(fill, dark);
  look.topLight = 0.3f;
  PaintToyBody(
      canvas, [](Vec2 p) { return sdf::Circle(p, {}, 0.46f); }, look);
  // A ring of bolts around the hub the housing turns on.
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts no bolt on an axis. At 0.34 from the centre they span 0.302 to
    // 0.378, between the hub's 0.25 and the base's edge at 0.46.
    const Vec2 bolt = Rotate({0.34f, 0}, 22.5f + 45.f * static_cast<float>(i));
    canvas.Fill([bolt](Vec2 p) { return sdf::Circle(p, bolt, 0.038f); }, dark);
    canvas.Fill([bolt](Vec2 p) { return sdf::Circle(p, bolt + Vec2{-0.01f, 0.012f}, 0.016f); }, Color{1, 1, 1, 0.55f});
  }
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.25f); }, WithAlpha(dark, 0.55f));
}

void PaintTurretUnderbarrel(PixelCanvas& canvas, Color colour) {
  const Color fill = Lighten(WithAlpha(colour, 1), 0.18f);
  const Color dark = Darken(fill, 0.32f);
  ToyLook look = LookFor(fill, dark);
  look.glossSpreadDegrees = 22;
  look.glossDegrees = 140;
  // A housing that narrows toward the barrel.
  const std::vector<Vec2> housing{{-0.7f, 0.42f}, {0.7f, 0.42f}, {0.46f, -0.44f}, {-0.46f, -0.44f}};
  // Shrinking the polygon by 0.14 and growing its distance by the same amount rounds the corners
  // while the sides stay where housing puts them. The core is computed once in the capture instead
  // of for each pixel.
  const sdf::Field block = [core = sdf::Inset(housing, 0.14f)](Vec2 p) { return sdf::Polygon(p, core) - 0.14f; };
  PaintToyBody(canvas, block, look);
  // A darker stripe from y = -0.11 to 0.01, ending 0.06 short of the housing's sides.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(block(p) + 0.06f, std::abs(p.y + 0.05f) - 0.06f); },
              WithAlpha(dark, 0.45f));
  for (float x : {-0.4f, 0.4f}) {
    canvas.Fill([x](Vec2 p) { return sdf::Circle(p, {x, 0.2f}, 0.055f); }, dark);
    canvas.Fill([x](Vec2 p) { return sdf::Circle(p, {x - 0.014f, 0.215f}, 0.02f); }, Color{1, 1, 1, 0.6f});
  }
}

void PaintTurretBarrel(PixelCanvas& canvas, Color colour) {
  const Color fill = Lighten(WithAlpha(colour, 1), 0.08f);
  const Color dark = Darken(fill, 0.34f);
  const sdf::Field tube = [](Vec2 p) { return sdf::RoundedBox(p, {0, 0.03f}, {0.17f, 0.46f}, 0.08f); };
  ToyLook look = LookFor(fill, dark);
  look.glossDegrees = 170;
  look.glossSpreadDegrees = 10;
  PaintToyBody(canvas, tube, look);
  // Bands along the tube, and the muzzle ring, a little wider than the tube.
  canvas.Fill([&](Vec2 p) { return sdf::Intersect(tube(p) + 0.04f, std::abs(p.y - 0.12f) - 0.025f); },
              WithAlpha(dark, 0.5f));
  // Spans y from -0.48 to -0.28 and is painted over the tube, whose own end at -0.43 it hides. The
  // highlight below stops at about -0.21, above the ring.
  const sdf::Field muzzle = [](Vec2 p) { return sdf::RoundedBox(p, {0, -0.38f}, {0.23f, 0.1f}, 0.07f); };
  canvas.Fill(muzzle, dark);
  canvas.Fill([&](Vec2 p) { return muzzle(p) + 0.035f; }, Darken(fill, 0.1f));
  canvas.Fill([](Vec2 p) { return sdf::Capsule(p, {-0.09f, 0.4f}, {-0.09f, -0.18f}, 0.028f); }, Color{1, 1, 1, 0.35f});
  canvas.Fill([](Vec2 p) { return sdf::Ellipse(p, {0, -0.45f}, {0.12f, 0.04f}); }, Color::FromHex(0x1b1740, 0.9f));
}

void PaintCell(PixelCanvas& canvas) {
  const sdf::Field cell = [](Vec2 p) { return sdf::RoundedBox(p, {}, {0.45f, 0.45f}, 0.13f); };
  canvas.Fill(cell, Color{1, 1, 1, 0.06f});
  // Measured in pixels, so the line stays two pixels thick at any sprite size.
  const float highlight = 2 * canvas.PixelSize();
  // Selects distances from -highlight to 0, a band lying wholly inside the outline.
  canvas.Fill([&](Vec2 p) { return std::abs(cell(p) + highlight / 2) - highlight / 2; },
              [](Vec2 p, float) {
                return Color{1, 1, 1, std::clamp(0.05f + (p.y + 0.45f) * 0.17f, 0.f, 0.2f)};
              });
}

void PaintCellGlow(PixelCanvas& canvas) {
  const sdf::Field cell = [](Vec2 p) { return sdf::RoundedBox(p, {}, {0.45f, 0.45f}, 0.13f); };
  // A bright rim on the cell's own outline over a fill that is strongest at the edges, so the shape standing
  // in the middle stays readable.
  canvas.Fill(cell, [&](Vec2 p, float) {
    // Runs from 0 on the outline to 1 at the centre, where the distance is -0.45. The alpha
    // therefore falls from 0.55 at the edge to 0.15 in the middle.
    const float inside = std::clamp(-cell(p) / 0.45f, 0.f, 1.f);
    return Color{1, 1, 1, 0.15f + 0.4f * (1 - inside) * (1 - inside)};
  });
  // In drawing units, unlike PaintCell's highlight, so this rim scales with the sprite.
  const float rim = 0.045f;
  canvas.Fill([&](Vec2 p) { return std::abs(cell(p) + rim / 2) - rim / 2; }, Color{1, 1, 1, 1});
}

void PaintGolden(PixelCanvas& canvas, int damage) {
  sdf::Field outline = GoldenOutline();
  if (damage >= 2) {
    const std::vector<Vec2> chip{{0.5f, -0.18f}, {0.5f, -0.52f}, {0.2f, -0.52f}, {0.3f, -0.34f}};
    // The old outline is captured by value; by reference, the new function would call itself
    // without end. The body, plate and cracks below all use the chipped outline, so this must come
    // first.
    outline = [base = outline, chip](Vec2 p) { return sdf::Subtract(base(p), sdf::Polygon(p, chip)); };
  }
  // Metal rather than paint: a strong gradient, a deep orange rim and a bevelled inner plate.
  ToyLook look = LookFor(Color::FromHex(0xfcc419), Color::FromHex(0xd9480f));
  look.rimWidth = 0.05f;
  look.topLight = 0.6f;
  look.bottomDark = 0.12f;
  PaintToyBody(canvas, outline, look);
  const sdf::Field plate = [&](Vec2 p) {
    return sdf::Intersect(outline(p) + 0.05f, sdf::RoundedBox(p, {}, {0.29f, 0.29f}, 0.08f));
  };
  // Grown by 0.018 and painted before the plate, this leaves a pale bevel around it.
  canvas.Fill([&](Vec2 p) { return plate(p) - 0.018f; }, Color{1, 0.98f, 0.85f, 0.75f});
  canvas.Fill(plate, [](Vec2 p, float) {
    return Lerp(Color::FromHex(0xf59f00), Color::FromHex(0xffd43b), std::clamp(0.5f + p.y * 1.6f, 0.f, 1.f));
  });
  // Bold enough to read at phone size, where a shape is some 70 pixels across: a lit lip above a deep groove.
  for (const auto& crack : CracksFor(damage)) {
    // The clip keeps cracks 0.02 inside the outline, so they also stop at a chipped corner.
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(sdf::Stroke(p, crack, 0.032f), outline(p) + 0.02f); },
                Color{1, 0.97f, 0.85f, 0.8f});
    canvas.Fill(
        [&](Vec2 p) {
          return sdf::Intersect(sdf::Stroke(p + Vec2{0, -0.018f}, crack, 0.028f), outline(p) + 0.02f);
        },
        Color::FromHex(0x6b2a00, 0.95f));
  }
}

void PaintGoldenShine(PixelCanvas& canvas, float phase) {
  const sdf::Field outline = GoldenOutline();
  // The travel goes beyond the box on both sides, so in a box one unit wide phases 0 and 1 show no
  // band and a sweep can start and end unseen. The phase is not clamped here.
  const float x = Lerp(-0.9f, 0.9f, phase);
  canvas.Fill(
      [&](Vec2 p) {
        // The weights form a nearly unit vector (0.94² + 0.34² ≈ 1), so across is a true distance
        // and the band is 0.14 wide.
        const float across = (p.x - x) * 0.94f + p.y * 0.34f;  // a band leaning right
        return sdf::Intersect(std::abs(across) - 0.07f, outline(p) + 0.05f);
      },
      Color{1, 1, 0.92f, 0.55f}, 0.02f);
}

void PaintShadow(PixelCanvas& canvas) {
  // The softness of 0.07 spreads the edge to about 0.07 on either side of the ellipse, so the box
  // needs that much room around it.
  canvas.Fill([](Vec2 p) { return sdf::Ellipse(p, {}, {0.4f, 0.2f}); }, Color{0.02f, 0.01f, 0.08f, 0.4f}, 0.07f);
}

void PaintParticle(PixelCanvas& canvas) {
  canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.36f); },
              [](Vec2 p, float) {
                // Opaque out to about 0.11 from the centre, then fading to roughly 0.46 at the
                // circle's radius; the fill's softness takes the rest to zero.
                return Color{1, 1, 1, std::clamp(1.25f - p.Length() * 2.2f, 0.f, 1.f)};
              },
              0.08f);
}

}  // namespace gf
