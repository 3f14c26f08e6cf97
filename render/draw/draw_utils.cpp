/*
 * Converts a float colour to SDL's bytes, clamping each channel before rounding: 0.5 becomes 128
 * and 1.7 becomes 255.
 */
#include "render/draw/draw_utils.h"

#include <algorithm>
#include <cmath>

namespace gf {

SDL_Color ToSdlColor(Color colour) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

}  // namespace gf
