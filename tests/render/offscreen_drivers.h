#pragma once

#include <cstdlib>

namespace gf::testing {

// Tests draw and play without a display or a sound card; a developer may still pick other drivers.
inline void UseOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace gf::testing
