#pragma once

#include <vector>

#include "engine/core/math.h"
#include "render/paint/sdf.h"

namespace gf {

// The ranked shapes' outlines and colours. Outlines fit the unit box [-0.5, 0.5]² with room for a contact
// shadow; each rank changes both outline and colour, so ranks read apart without relying on colour.
inline constexpr int kShapeRankCount = 12;

struct ShapeStyle {
  Color fill;
  Color rim;  // the fill darkened about a quarter, unless the rank has a rim colour of its own
};

// Where a face sits on a body and how large it is, in the sprite's size units.
struct FaceAnchor {
  Vec2 centre;
  float scale = 1;
};

// The outline of a rank (clamped to 0..11).
sdf::Field ShapeOutline(int rank);
ShapeStyle ShapeStyleOf(int rank);
FaceAnchor ShapeFaceAnchor(int rank);

// The golden shape: a rounded square.
sdf::Field GoldenOutline();

// The crossing lines of the gem's facets, for painting over its body.
std::vector<std::vector<Vec2>> GemFacetLines();

}  // namespace gf
