/*
 * Copies pictures into shared textures and returns where each can be sampled. Add builds a padded
 * copy, asks Place for a free block, uploads the copy there and returns the inner part in
 * normalised coordinates. Place works only on the last page, so space left on earlier pages is not
 * used again.
 */
#include "render/draw/atlas_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gf {

AtlasPages::AtlasPages(SDL_Renderer* renderer, AtlasPageFormat format) : renderer_(renderer), format_(format) {}

std::optional<AtlasRegion> AtlasPages::Add(const void* pixels, int pitch, int width, int height) {
  const int gutter = format_.gutter;
  const int paddedWidth = width + 2 * gutter;
  const int paddedHeight = height + 2 * gutter;
  // The padded size is what must fit; this check also lets Place put any block on a fresh page
  // without testing it again.
  if (width <= 0 || height <= 0 || paddedWidth > format_.width || paddedHeight > format_.height) return std::nullopt;
  // Repeat the outermost texels into the gutter, so the region's edges filter as a texture of its own would.
  std::vector<uint32_t> padded(static_cast<size_t>(paddedWidth) * static_cast<size_t>(paddedHeight));
  const auto* rows = static_cast<const uint8_t*>(pixels);
  for (int y = 0; y < paddedHeight; ++y) {
    // Clamping maps gutter rows to the nearest real row: with a gutter of 1, padded rows 0 and 1
    // both read picture row 0.
    const uint8_t* row = rows + static_cast<ptrdiff_t>(std::clamp(y - gutter, 0, height - 1)) * pitch;
    for (int x = 0; x < paddedWidth; ++x)
      std::memcpy(&padded[static_cast<size_t>(y) * paddedWidth + x], row + std::clamp(x - gutter, 0, width - 1) * 4, 4);
  }
  SDL_Rect place{};
  Page* page = Place(paddedWidth, paddedHeight, &place);
  if (!page) return std::nullopt;
  SDL_UpdateTexture(page->texture.get(), &place, padded.data(), paddedWidth * 4);
  const float pageWidth = static_cast<float>(format_.width);
  const float pageHeight = static_cast<float>(format_.height);
  // The gutter is skipped: a 30-texel-wide picture with a gutter of 1 takes 32 columns, and at
  // column 0 its region starts at 1/1024 on a page 1024 wide.
  return AtlasRegion{
      page->texture.get(),
      {static_cast<float>(place.x + gutter) / pageWidth, static_cast<float>(place.y + gutter) / pageHeight,
       static_cast<float>(width) / pageWidth, static_cast<float>(height) / pageHeight}};
}

AtlasPages::Page* AtlasPages::Place(int width, int height, SDL_Rect* place) {
  Page* page = pages_.empty() ? nullptr : &pages_.back();
  // A full shelf is closed before the height test below, which therefore checks the new shelf's
  // position.
  if (page && page->shelfX + width > format_.width) {
    page->shelfY += page->shelfHeight;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  if (!page || page->shelfY + height > format_.height) {
    Page fresh;
    fresh.texture.reset(
        SDL_CreateTexture(renderer_, format_.pixelFormat, SDL_TEXTUREACCESS_STATIC, format_.width, format_.height));
    if (!fresh.texture) return nullptr;
    SDL_SetTextureBlendMode(fresh.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh.texture.get(), format_.scaleMode);
    pages_.push_back(std::move(fresh));
    // The pointer holds only until pages_ grows again; regions keep the texture's own pointer,
    // which moving a Page leaves unchanged.
    page = &pages_.back();
  }
  *place = {page->shelfX, page->shelfY, width, height};
  page->shelfX += width;
  // A taller block raises the open shelf, so the next shelf starts below its tallest block.
  page->shelfHeight = std::max(page->shelfHeight, height);
  return page;
}

}  // namespace gf
