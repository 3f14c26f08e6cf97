#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>

namespace gf::testing {

// One pixel of a 32-bit surface, as stored.
inline uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
  return static_cast<const uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
}

// How rich a frame is and how much moved since an earlier one of the same size.
struct FrameChange {
  size_t distinctColours = 0;
  int changedPixels = 0;
};

inline FrameChange CompareFrames(const SDL_Surface& early, const SDL_Surface& late) {
  std::set<uint32_t> colours;
  FrameChange change;
  for (int y = 0; y < late.h; ++y)
    for (int x = 0; x < late.w; ++x) {
      const uint32_t pixel = PixelAt(late, x, y);
      colours.insert(pixel);
      if (pixel != PixelAt(early, x, y)) ++change.changedPixels;
    }
  change.distinctColours = colours.size();
  return change;
}

}  // namespace gf::testing
