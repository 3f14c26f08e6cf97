#pragma once

#include <SDL.h>

#include "engine/core/math.h"

namespace gf {

SDL_Color ToSdlColor(Color colour);

// Draws texture centred at centre (window pixels) with size in pixels, turned by the world rotation (degrees,
// counter-clockwise), multiplied by tint. A source rectangle, when given, selects part of the texture.
void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 centre, Vec2 size, float worldDegrees, Color tint,
                 bool flipX = false, bool flipY = false, const SDL_Rect* source = nullptr);

}  // namespace gf
