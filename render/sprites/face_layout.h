#pragma once

#include "engine/core/math.h"

namespace gf {

// Where a face's eyes and mouth sit, in units of the face's height (its centre at the origin), and how tall
// they are. The face itself is placed on a body by the body drawing's FaceAnchor and the Face's offset and scale.
inline constexpr Vec2 kEyeOffset{0.145f, 0.055f};  // the right eye; the left one mirrors it
inline constexpr float kEyeHeight = 0.215f;
inline constexpr Vec2 kMouthOffset{0, -0.13f};
inline constexpr float kMouthHeight = 0.16f;

}  // namespace gf
