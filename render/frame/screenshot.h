#pragma once

#include <SDL.h>

#include <string>

namespace gf {

// Writes what the renderer has drawn so far (call before presenting) to a PNG file. On failure returns false and
// describes the problem.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* problem);

}  // namespace gf
