/*
 * Builds a recipe that paints a body and then its eyes and optional mouth on the same canvas.
 * ComposeWithFace only wraps the recipes; the painting happens when the composed paint function
 * runs and calls PaintPart for each feature.
 */
#include "render/sprites/face_composite.h"

#include <cmath>

#include "render/sprites/face_layout.h"

namespace gf {
namespace {

// Paints part (its box `height` units tall, centred on centre, in the canvas's units) onto the canvas, on a
// canvas of its own aligned with the canvas's pixels, so nothing is resampled.
void PaintPart(PixelCanvas& canvas, const SpriteRecipe& part, Vec2 centre, float height, bool mirrored) {
  const float pixel = canvas.PixelSize();
  const Vec2 areaMin = canvas.AreaMin();
  const float top = canvas.AreaMax().y;
  const float halfWidth = (part.aspect / 2 + part.margin) * height;
  const float halfHeight = (0.5f + part.margin) * height;
  // Edges round outward to whole pixels so no part of the box is cut off: edges at 6.3 and 20.7
  // become 6 and 21. Rows count down from the top while y points up, hence the flipped subtraction
  // below.
  const int left = static_cast<int>(std::floor((centre.x - halfWidth - areaMin.x) / pixel));
  const int right = static_cast<int>(std::ceil((centre.x + halfWidth - areaMin.x) / pixel));
  const int upper = static_cast<int>(std::floor((top - (centre.y + halfHeight)) / pixel));
  const int lower = static_cast<int>(std::ceil((top - (centre.y - halfHeight)) / pixel));
  if (right <= left || lower <= upper) return;
  const float partPixel = pixel / height;
  // Converts the rounded pixel edges back into the part's own units, where its box is 1 tall and
  // centred on the origin.
  const Vec2 partMin{(areaMin.x + static_cast<float>(left) * pixel - centre.x) / height,
                     (top - static_cast<float>(lower) * pixel - centre.y) / height};
  const Vec2 partMax =
      partMin + Vec2{static_cast<float>(right - left) * partPixel, static_cast<float>(lower - upper) * partPixel};
  PixelCanvas painted(right - left, lower - upper, partMin, partMax, mirrored);
  part.paint(painted, Color{1, 1, 1, 1});
  canvas.DrawOver(painted, left, upper);
}

}  // namespace

SpriteRecipe ComposeWithFace(const SpriteRecipe& body, const SpriteRecipe& eye, bool mirrorRightEye,
                             const SpriteRecipe* mouth) {
  SpriteRecipe composed = body;
  const std::optional<SpriteRecipe> mouthRecipe = mouth ? std::optional<SpriteRecipe>(*mouth) : std::nullopt;
  // Captures copies, so the composed recipe does not depend on the arguments staying alive.
  composed.paint = [body, eye, mirrorRightEye, mouthRecipe](PixelCanvas& canvas, Color colour) {
    body.paint(canvas, colour);
    const float scale = body.face.scale;
    const Vec2 centre = body.face.centre;
    // With a face scale of 1.3 centred on the origin, the eyes sit at x ±0.1885 and are 0.2795
    // tall.
    for (bool right : {false, true})
      PaintPart(canvas, eye, centre + Vec2{(right ? 1 : -1) * kEyeOffset.x, kEyeOffset.y} * scale, kEyeHeight * scale,
                right && mirrorRightEye);
    if (mouthRecipe) PaintPart(canvas, *mouthRecipe, centre + kMouthOffset * scale, kMouthHeight * scale, false);
  };
  return composed;
}

}  // namespace gf
