#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "render/sdl_handles.h"

namespace gf {

// How the pages of an atlas are made: their size in texels, the texel format of the pages and of the pictures
// given to Add (four bytes a texel), how the pages are sampled, and how many texels of repeated edge surround each
// picture so that filtering at its edge reads that picture only.
struct AtlasPageFormat {
  int width = 1024;
  int height = 512;
  Uint32 pixelFormat = SDL_PIXELFORMAT_RGBA32;
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  int gutter = 1;
};

// Where a picture landed: its page, and the picture's part of the page (normalised, gutter left out).
struct AtlasRegion {
  SDL_Texture* texture = nullptr;  // owned by the AtlasPages; valid until its Clear or destruction
  SDL_FRect uv{0, 0, 1, 1};
};

// Packs many small pictures onto a few shared textures, so that what shows them draws in a handful of batches.
// Pictures go left to right along a shelf as tall as its tallest picture, onto a new shelf when one is full and
// onto a new page when the page is. Pages are left uncleared: only placed pictures are sampled, and their gutters
// keep filtering inside them. A picture cannot be taken off a page: its owner calls Clear once it holds too many
// pages, and adds again what it still shows.
class AtlasPages {
 public:
  AtlasPages(SDL_Renderer* renderer, AtlasPageFormat format);

  // Copies a width × height picture, its rows pitch bytes apart, onto a page with its gutter. None when the
  // picture with its gutter is larger than a page, or when a new page is needed and cannot be made (then
  // SDL_GetError says why).
  std::optional<AtlasRegion> Add(const void* pixels, int pitch, int width, int height);
  // Drops every page, and with them every region handed out.
  void Clear() { pages_.clear(); }

  size_t PageCount() const { return pages_.size(); }
  // What the driver keeps for one page.
  size_t PageBytes() const { return static_cast<size_t>(format_.width) * static_cast<size_t>(format_.height) * 4; }

 private:
  struct Page {
    sdl::Texture texture;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
  };
  // Room for a width × height block on the last page, or on a new one; null when no page can be made.
  Page* Place(int width, int height, SDL_Rect* place);

  SDL_Renderer* renderer_;
  AtlasPageFormat format_;
  std::vector<Page> pages_;
};

}  // namespace gf
