#pragma once

#include <optional>

#include "render/sprites/sprite_catalog.h"

namespace gf {

// A body drawing with a still face painted onto it: both eyes (the right one mirrored, for eyes that point
// toward the nose) and a mouth, placed as the sprite drawer places them for a face at its anchor with no offset
// or extra scale. One picture instead of four: three hundred balls are then three hundred quads, and the face
// is painted at the body's resolution rather than scaled down from its own.
SpriteRecipe ComposeWithFace(const SpriteRecipe& body, const SpriteRecipe& eye, bool mirrorRightEye,
                             const SpriteRecipe* mouth);

}  // namespace gf
