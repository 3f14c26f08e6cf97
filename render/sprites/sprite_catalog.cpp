#include "render/sprites/sprite_catalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "render/paint/face_parts.h"
#include "render/paint/hand_painter.h"
#include "render/paint/prop_painters.h"
#include "render/paint/sdf.h"
#include "render/paint/theme_painters.h"
#include "render/paint/ui_painters.h"

namespace gf {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A whole number in [min, max] at the start of text; advances text past it.
std::optional<int> ReadInt(std::string_view& text, int min, int max) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < min || value > max) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

SpriteRecipe Recipe(std::function<void(PixelCanvas&, Color)> paint, float aspect = 1, float margin = 0.06f) {
  SpriteRecipe recipe;
  recipe.paint = std::move(paint);
  recipe.aspect = aspect;
  recipe.margin = margin;
  return recipe;
}

SpriteRecipe Coloured(std::function<void(PixelCanvas&, Color)> paint, float aspect = 1) {
  SpriteRecipe recipe = Recipe(std::move(paint), aspect);
  recipe.paintsColour = true;
  return recipe;
}

// White everywhere, with the opacity at each point of the box that opacity gives: the strips walls and trails are
// drawn with, stretched along their length.
SpriteRecipe StripRecipe(std::function<float(Vec2)> opacity, float aspect) {
  return Recipe(
      [opacity = std::move(opacity)](PixelCanvas& canvas, Color) {
        canvas.Fill([](Vec2) { return -1.f; }, [&opacity](Vec2 p, float) { return Color{1, 1, 1, opacity(p)}; });
      },
      aspect, 0);
}

// Opacity across a strip (y from -0.5 to 0.5): full in the middle, easing out to the two edges over the given
// part of the half-width.
float AcrossStrip(Vec2 p, float edge) {
  const float t = std::clamp((1 - std::abs(p.y) * 2) / edge, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

std::optional<SpriteRecipe> ShapeRecipe(std::string_view rest) {
  const std::optional<int> rank = ReadInt(rest, 0, kShapeRankCount - 1);
  if (!rank) return std::nullopt;
  const int r = *rank;
  if (rest.empty()) {
    SpriteRecipe recipe = Recipe([r](PixelCanvas& canvas, Color) { PaintShape(canvas, r); });
    recipe.face = ShapeFaceAnchor(r);
    return recipe;
  }
  if (rest == ".silhouette") return Recipe([r](PixelCanvas& canvas, Color) { PaintShapeSilhouette(canvas, r); });
  return std::nullopt;
}

std::optional<SpriteRecipe> FaceRecipe(std::string_view rest) {
  if (rest.empty()) return Recipe([](PixelCanvas& canvas, Color) { PaintOpenEye(canvas, {}); }, kEyeAspect, 0.04f);
  if (StartsWith(rest, "@")) {
    rest.remove_prefix(1);
    const std::optional<int> x = ReadInt(rest, -2, 2);
    if (!x || !StartsWith(rest, ",")) return std::nullopt;
    rest.remove_prefix(1);
    const std::optional<int> y = ReadInt(rest, -2, 2);
    if (!y || !rest.empty()) return std::nullopt;
    const Vec2 look{static_cast<float>(*x) / 2, static_cast<float>(*y) / 2};
    return Recipe([look](PixelCanvas& canvas, Color) { PaintOpenEye(canvas, look); }, kEyeAspect, 0.04f);
  }
  for (std::string_view style : {"closed", "happy", "squint"})
    if (rest.substr(1) == style && rest[0] == '.')
      return Recipe([style](PixelCanvas& canvas, Color) { PaintEyeLine(canvas, style); }, kEyeAspect, 0.04f);
  return std::nullopt;
}

SpriteRecipe Sized(void (*paint)(PixelCanvas&, float), float margin) {
  SpriteRecipe recipe =
      Recipe([paint, margin](PixelCanvas& canvas, Color) { paint(canvas, BoxHalfWidth(canvas, margin)); }, 1, margin);
  recipe.sizedToFit = true;
  return recipe;
}

std::optional<SpriteRecipe> InterfaceRecipe(std::string_view name) {
  if (name == "pill") return Sized(PaintPill, 0.16f);
  if (name == "panel") return Sized(PaintPanel, 0.06f);
  if (name == "circle") return Sized(PaintRoundButton, 0.12f);
  if (name == "bar") {
    SpriteRecipe recipe = Sized(PaintBar, 0.02f);
    recipe.stretchesAcross = true;
    return recipe;
  }
  if (name == "glow") return Sized(PaintGlow, 0);
  if (name == "icon.play") return Recipe([](PixelCanvas& canvas, Color) { PaintPlayIcon(canvas); }, 1, 0.02f);
  if (name == "icon.gem") return Recipe([](PixelCanvas& canvas, Color) { PaintGemIcon(canvas); }, 1, 0.02f);
  if (name == "icon.coin") return Recipe([](PixelCanvas& canvas, Color) { PaintCoinIcon(canvas); }, 1, 0.02f);
  if (name == "icon.close") return Recipe([](PixelCanvas& canvas, Color) { PaintCloseIcon(canvas); }, 1, 0.02f);
  if (name == "icon.facebook") return Recipe([](PixelCanvas& canvas, Color) { PaintFacebookIcon(canvas); }, 1, 0.02f);
  if (name == "icon.instagram") return Recipe([](PixelCanvas& canvas, Color) { PaintInstagramIcon(canvas); }, 1, 0.02f);
  if (name == "icon.twitter") return Recipe([](PixelCanvas& canvas, Color) { PaintTwitterIcon(canvas); }, 1, 0.02f);
  if (name == "icon.gear") return Recipe([](PixelCanvas& canvas, Color) { PaintGearIcon(canvas); }, 1, 0.02f);
  return std::nullopt;
}

// A theme's style of a coloured piece ("stripes" of "ball.stripes"), painted in the renderer's colour; nothing for
// a style the painter does not know.
std::optional<SpriteRecipe> ThemedRecipe(bool (*paint)(PixelCanvas&, std::string_view, Color), std::string_view style,
                                         float aspect) {
  PixelCanvas probe(1, 1, {-1, -1}, {1, 1});
  if (!paint(probe, style, Color{})) return std::nullopt;
  return Coloured([paint, style = std::string(style)](PixelCanvas& canvas, Color c) { paint(canvas, style, c); },
                  aspect);
}

// "<name>#rrggbb": a drawing painted in the renderer's colour, painted in that colour instead (and then only
// tinted by the renderer's), so a picture keeps its colours where its renderer's colour is set for other reasons.
std::optional<SpriteRecipe> FixedColourRecipe(std::string_view name) {
  const size_t hash = name.rfind('#');
  if (hash == std::string_view::npos || name.size() - hash != 7) return std::nullopt;
  std::string_view digits = name.substr(hash + 1);
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  std::optional<SpriteRecipe> base = FindSpriteRecipe(name.substr(0, hash));
  if (!base || !base->paintsColour) return std::nullopt;
  const Color colour = Color::FromHex(rgb);
  base->paint = [paint = std::move(base->paint), colour](PixelCanvas& canvas, Color) { paint(canvas, colour); };
  base->paintsColour = false;
  return base;
}

}  // namespace

std::optional<SpriteRecipe> FindSpriteRecipe(std::string_view name) {
  if (name.find('#') != std::string_view::npos) return FixedColourRecipe(name);
  if (StartsWith(name, "ui.")) return InterfaceRecipe(name.substr(3));
  if (StartsWith(name, "shape.")) return ShapeRecipe(name.substr(6));
  if (StartsWith(name, "face.eye")) return FaceRecipe(name.substr(8));
  if (StartsWith(name, "mouth.")) {
    const std::string expression(name.substr(6));
    PixelCanvas probe(1, 1, {-1, -1}, {1, 1});
    if (!PaintMouth(probe, expression)) return std::nullopt;
    return Recipe([expression](PixelCanvas& canvas, Color) { PaintMouth(canvas, expression); }, kMouthAspect, 0.04f);
  }
  if (StartsWith(name, "golden.shine.")) {
    std::string_view rest = name.substr(13);
    const std::optional<int> frame = ReadInt(rest, 0, kGoldenShineFrames - 1);
    if (!frame || !rest.empty()) return std::nullopt;
    const float phase = static_cast<float>(*frame) / (kGoldenShineFrames - 1);
    return Recipe([phase](PixelCanvas& canvas, Color) { PaintGoldenShine(canvas, phase); });
  }
  if (StartsWith(name, "golden.")) {
    std::string_view rest = name.substr(7);
    const std::optional<int> damage = ReadInt(rest, 0, 2);
    if (!damage || !rest.empty()) return std::nullopt;
    const int d = *damage;
    SpriteRecipe recipe = Recipe([d](PixelCanvas& canvas, Color) { PaintGolden(canvas, d); });
    recipe.face = {{0, 0}, 0.95f};
    return recipe;
  }
  if (name == "ball") {
    SpriteRecipe recipe = Coloured([](PixelCanvas& canvas, Color colour) { PaintBall(canvas, colour); });
    recipe.margin = 0.03f;
    recipe.face = {{0, 0}, 1.3f};
    return recipe;
  }
  if (StartsWith(name, "ball.")) {
    std::optional<SpriteRecipe> recipe = ThemedRecipe(PaintThemedBall, name.substr(5), 1);
    if (recipe) {
      recipe->margin = 0.03f;
      recipe->face = {{0, 0}, 1.3f};
    }
    return recipe;
  }
  if (StartsWith(name, "turret.base.")) return ThemedRecipe(PaintThemedTurretBase, name.substr(12), 1);
  if (StartsWith(name, "turret.barrel.")) return ThemedRecipe(PaintThemedTurretBarrel, name.substr(14), 0.5f);
  if (name == "cell") return Recipe([](PixelCanvas& canvas, Color) { PaintCell(canvas); }, 1, 0.02f);
  if (name == "cell.glow") return Recipe([](PixelCanvas& canvas, Color) { PaintCellGlow(canvas); }, 1, 0.02f);
  if (name == "turret.base") return Coloured([](PixelCanvas& canvas, Color c) { PaintTurretBase(canvas, c); });
  if (name == "turret.underbarrel")
    return Coloured([](PixelCanvas& canvas, Color c) { PaintTurretUnderbarrel(canvas, c); }, 1.5f);
  if (name == "turret.barrel")
    return Coloured([](PixelCanvas& canvas, Color c) { PaintTurretBarrel(canvas, c); }, 0.5f);
  if (name == "shadow") return Recipe([](PixelCanvas& canvas, Color) { PaintShadow(canvas); }, 2, 0.02f);
  if (name == "hand") return Recipe([](PixelCanvas& canvas, Color) { PaintHand(canvas, false); }, 1, 0.04f);
  if (name == "hand.pressed") return Recipe([](PixelCanvas& canvas, Color) { PaintHand(canvas, true); }, 1, 0.04f);
  if (name == "particle") return Recipe([](PixelCanvas& canvas, Color) { PaintParticle(canvas); }, 1, 0);
  if (name == "disc")
    return Recipe(
        [](PixelCanvas& canvas, Color) {
          canvas.Fill([](Vec2 p) { return sdf::Circle(p, {}, 0.5f); }, Color{1, 1, 1, 1});
        },
        1, 0.01f);
  // The profile across a wall: opaque in the middle, fading to the two long edges over a few texels.
  if (name == "stroke.crisp") return StripRecipe([](Vec2 p) { return AcrossStrip(p, 0.14f); }, 0.25f);
  // A trail's strip: a soft profile across it, fading over most of its half-width, and along it (x from the oldest
  // point to the newest) an opacity that grows with the square of the point's youth. In the picture rather than in the
  // vertices, the fade stays the same however few points shape the strip.
  if (name == "trail") {
    return StripRecipe(
        [](Vec2 p) {
          const float youth = std::clamp(p.x + 0.5f, 0.f, 1.f);
          return AcrossStrip(p, 0.6f) * youth * youth;
        },
        1);
  }
  if (name == "white")
    return Recipe([](PixelCanvas& canvas, Color) { canvas.Fill([](Vec2) { return -1.f; }, Color{1, 1, 1, 1}); }, 1, 0);
  return std::nullopt;
}

}  // namespace gf
