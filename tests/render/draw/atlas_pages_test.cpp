#include "render/draw/atlas_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/sdl_handles.h"

namespace gf {
namespace {

// A tiny page, so shelves and pages fill after a few pictures: 16 × 8 texels, one texel of gutter, sampled
// texel for texel so a page reads back exactly.
constexpr AtlasPageFormat kTinyPage{16, 8, SDL_PIXELFORMAT_ARGB8888, SDL_ScaleModeNearest, 1};

// Draws into a surface of its own: no window, and every texel of a page can be read back.
struct AtlasPacking : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(target) << SDL_GetError();
    renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    pages.emplace(renderer.get(), kTinyPage);
  }

  // A picture of width × height texels, each a different opaque colour.
  static std::vector<uint32_t> Picture(int width, int height, uint32_t seed) {
    std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xff000000u | (seed << 16) | static_cast<uint32_t>(i);
    return texels;
  }

  std::optional<AtlasRegion> Add(const std::vector<uint32_t>& picture, int width, int height) {
    return pages->Add(picture.data(), width * 4, width, height);
  }

  // The whole page as its texels, row by row.
  std::vector<uint32_t> ReadPage(SDL_Texture* page) {
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, kTinyPage.width, kTinyPage.height};
    SDL_RenderCopy(renderer.get(), page, nullptr, &whole);
    std::vector<uint32_t> texels(static_cast<size_t>(kTinyPage.width) * kTinyPage.height);
    SDL_RenderReadPixels(renderer.get(), &whole, SDL_PIXELFORMAT_ARGB8888, texels.data(), kTinyPage.width * 4);
    return texels;
  }

  sdl::Surface target{
      SDL_CreateRGBSurfaceWithFormat(0, kTinyPage.width, kTinyPage.height, 32, SDL_PIXELFORMAT_ARGB8888)};
  sdl::Renderer renderer;
  std::optional<AtlasPages> pages;
};

// The top-left texel of a region, in page texels.
SDL_Point Corner(const AtlasRegion& region) {
  return {static_cast<int>(region.uv.x * kTinyPage.width), static_cast<int>(region.uv.y * kTinyPage.height)};
}

TEST_F(AtlasPacking, PicturesFillAShelfThenTheNextThenANewPage) {
  // 4 × 2 pictures take 6 × 4 with their gutter: two to a shelf, two shelves to a page.
  const std::vector<uint32_t> picture = Picture(4, 2, 1);
  struct Expected {
    int x, y;
    size_t page;
  };
  const Expected cases[] = {{1, 1, 0}, {7, 1, 0}, {1, 5, 0}, {7, 5, 0}, {1, 1, 1}};
  std::vector<SDL_Texture*> seen;
  for (const Expected& expected : cases) {
    std::optional<AtlasRegion> region = Add(picture, 4, 2);
    ASSERT_TRUE(region);
    EXPECT_EQ(Corner(*region).x, expected.x);
    EXPECT_EQ(Corner(*region).y, expected.y);
    EXPECT_FLOAT_EQ(region->uv.w, 4.f / kTinyPage.width);
    EXPECT_FLOAT_EQ(region->uv.h, 2.f / kTinyPage.height);
    if (seen.size() <= expected.page) seen.push_back(region->texture);
    EXPECT_EQ(region->texture, seen[expected.page]);
  }
  EXPECT_EQ(pages->PageCount(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(pages->PageBytes(), 16u * 8u * 4u);
}

TEST_F(AtlasPacking, TheGutterRepeatsThePicturesEdgeAndTheMiddleIsThePicture) {
  const int width = 3, height = 2;
  const std::vector<uint32_t> picture = Picture(width, height, 7);
  // Placed after another picture, so the region does not start at the page's corner.
  ASSERT_TRUE(Add(Picture(2, 2, 3), 2, 2));
  std::optional<AtlasRegion> region = Add(picture, width, height);
  ASSERT_TRUE(region);
  const std::vector<uint32_t> page = ReadPage(region->texture);
  const SDL_Point corner = Corner(*region);
  for (int y = -1; y <= height; ++y)
    for (int x = -1; x <= width; ++x) {
      const int fromX = std::clamp(x, 0, width - 1), fromY = std::clamp(y, 0, height - 1);
      EXPECT_EQ(page[static_cast<size_t>(corner.y + y) * kTinyPage.width + corner.x + x],
                picture[static_cast<size_t>(fromY) * width + fromX])
          << "at " << x << ", " << y;
    }
}

TEST_F(AtlasPacking, RowsAreReadPitchBytesApart) {
  // A 2 × 2 part of a 5-wide picture: its rows lie 20 bytes apart.
  const std::vector<uint32_t> wide = Picture(5, 2, 9);
  std::optional<AtlasRegion> region = pages->Add(wide.data() + 1, 5 * 4, 2, 2);
  ASSERT_TRUE(region);
  const std::vector<uint32_t> page = ReadPage(region->texture);
  const SDL_Point corner = Corner(*region);
  EXPECT_EQ(page[static_cast<size_t>(corner.y) * kTinyPage.width + corner.x], wide[1]);
  EXPECT_EQ(page[static_cast<size_t>(corner.y + 1) * kTinyPage.width + corner.x + 1], wide[7]);
}

TEST_F(AtlasPacking, APictureThatCannotFitAPageIsRefusedWithoutMakingOne) {
  struct Case {
    int width, height;
  };
  // With its gutter, a picture may be at most 14 × 6.
  for (const Case& tooBig : {Case{15, 2}, Case{2, 7}, Case{0, 2}, Case{2, 0}}) {
    const std::vector<uint32_t> picture = Picture(std::max(1, tooBig.width), std::max(1, tooBig.height), 2);
    EXPECT_FALSE(Add(picture, tooBig.width, tooBig.height)) << tooBig.width << " × " << tooBig.height;
  }
  EXPECT_EQ(pages->PageCount(), 0u);
  EXPECT_TRUE(Add(Picture(14, 6, 2), 14, 6)) << "the largest picture fills a page exactly";
}

TEST_F(AtlasPacking, ClearStartsOverOnAFreshPage) {
  const std::vector<uint32_t> picture = Picture(4, 2, 5);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Add(picture, 4, 2));
  ASSERT_EQ(pages->PageCount(), 2u);
  pages->Clear();
  EXPECT_EQ(pages->PageCount(), 0u);
  std::optional<AtlasRegion> region = Add(picture, 4, 2);
  ASSERT_TRUE(region);
  EXPECT_EQ(pages->PageCount(), 1u);
  EXPECT_EQ(Corner(*region).x, 1);
  EXPECT_EQ(Corner(*region).y, 1);
}

}  // namespace
}  // namespace gf
