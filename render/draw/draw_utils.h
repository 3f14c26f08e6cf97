/*
 * Declares the conversion from the engine's float colour to SDL's byte colour.
 */
#pragma once

#include <SDL.h>

#include "engine/core/math.h"

namespace gf {

SDL_Color ToSdlColor(Color colour);

}  // namespace gf
