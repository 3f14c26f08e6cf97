#pragma once

#include "engine/core/math.h"
#include "render/paint/pixel_canvas.h"
#include "render/paint/sdf.h"

namespace gf {

// The soft, toy-like look shared by shapes, balls and props: a contact shadow, a darker rim, a body lit from
// above, a shaded lower edge and a glossy highlight arc in the upper left.
struct ToyLook {
  Color fill;
  Color rim;
  float rimWidth = 0.045f;
  float gloss = 0.75f;       // opacity of the highlight arc
  float glossDegrees = 128;  // where the arc is centred, measured from +x about `centre`
  float glossSpreadDegrees = 40;
  float shadow = 0.3f;       // opacity of the contact shadow; 0 for none
  float topLight = 0.2f;     // how much lighter the body is at its top
  float bottomDark = 0.06f;  // how much darker at its bottom
  Vec2 centre;               // light and gloss are placed about this point
};

// The look with that fill and rim and every other setting at its default.
ToyLook LookFor(Color fill, Color rim);

void PaintToyBody(PixelCanvas& canvas, const sdf::Field& outline, const ToyLook& look);

Color Lighten(Color colour, float amount);
Color Darken(Color colour, float amount);
Color WithAlpha(Color colour, float alpha);

}  // namespace gf
