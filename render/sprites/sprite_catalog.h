#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "render/paint/pixel_canvas.h"
#include "render/paint/shape_outlines.h"

namespace gf {

// How one named procedural drawing is painted. Its box is `aspect` wide and 1 high; the picture may spill
// `margin` box heights beyond it on every side (contact shadows), and the texture covers that too.
struct SpriteRecipe {
  float aspect = 1;
  float margin = 0.06f;
  // Painted in the renderer's colour, so cached once per colour; other drawings keep their own colours and
  // are only tinted by it.
  bool paintsColour = false;
  // Painted at the size it is shown (interface pieces whose corners must not stretch); the painter then reads
  // its box's width from the canvas: BoxHalfWidth().
  bool sizedToFit = false;
  // Sized to fit, but its middle is the same all along its width (a pill: two round ends and a band between), so
  // wider boxes are painted once, twice as wide as tall, and drawn with that middle stretched: a bar that grows
  // every frame is then not painted again every few pixels.
  bool stretchesAcross = false;
  FaceAnchor face;
  std::function<void(PixelCanvas&, Color)> paint;
};

// Half the width of a sprite's box on a canvas painted for it (the box is 1 high).
inline float BoxHalfWidth(const PixelCanvas& canvas, float margin) { return canvas.AreaMax().x - margin; }

// The drawing of a sprite name, or nothing for an unknown name. Known names: "shape.0".."shape.11" and
// "shape.N.silhouette", "ball", "cell", "cell.glow", "turret.base", "turret.underbarrel", "turret.barrel",
// "golden.0".."golden.2", "golden.shine.0".."golden.shine.15", "shadow", "hand", "hand.pressed", "particle", "disc",
// "white", "stroke.crisp", "trail", "face.eye", "face.eye@X,Y" (pupils looking toward X, Y in -2..2 halves),
// "face.eye.closed", "face.eye.happy", "face.eye.squint", and "mouth.smile", "mouth.o", "mouth.grin", "mouth.tongue",
// "mouth.wavy"; the themes' looks "ball.<style>", "turret.base.<style>", "turret.barrel.<style>" (theme_painters.h);
// and for the interface, painted at their shown size: "ui.pill", "ui.panel", "ui.circle", "ui.bar", "ui.glow", and
// icons "ui.icon.play", "ui.icon.gem", "ui.icon.coin", "ui.icon.close", "ui.icon.facebook", "ui.icon.instagram",
// "ui.icon.twitter", "ui.icon.gear". Any drawing painted in its renderer's colour may end in "#rrggbb" to be painted in
// that colour instead ("ball.stripes#3bc9db").
std::optional<SpriteRecipe> FindSpriteRecipe(std::string_view name);

inline constexpr int kGoldenShineFrames = 16;

}  // namespace gf
