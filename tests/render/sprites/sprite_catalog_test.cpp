/*
 * Paints sprite recipes into memory and judges the pixels, so no window or renderer is needed.
 * Most tests look up a recipe by name, run it through Paint and then read alpha or colour from the
 * canvas. Coverage reduces a canvas to one number for the broad check that a drawing is not blank.
 * The last test leaves the catalog aside and checks PixelCanvas itself, on which the others rely.
 */
#include "render/sprites/sprite_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "render/paint/pixel_canvas.h"
#include "render/paint/shape_outlines.h"

namespace gf {
namespace {

// The drawing is 1 unit tall and aspect units wide, centred on the origin, with the margin added
// on all sides. The height in pixels includes the margin: aspect 2 with margin 0.5 makes 3 by 2
// units, so height 48 gives width 72.
PixelCanvas Paint(const SpriteRecipe& recipe, int height, Color colour = {}) {
  const float totalHeight = 1 + 2 * recipe.margin;
  const float totalWidth = recipe.aspect + 2 * recipe.margin;
  const int width = static_cast<int>(static_cast<float>(height) * totalWidth / totalHeight);
  PixelCanvas canvas(width, height, {-totalWidth / 2, -totalHeight / 2}, {totalWidth / 2, totalHeight / 2});
  recipe.paint(canvas, colour);
  return canvas;
}

// Mean alpha over the canvas, so a half transparent pixel counts as half a covered one.
float Coverage(const PixelCanvas& canvas) {
  float covered = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) covered += canvas.At(x, y).a;
  return covered / static_cast<float>(canvas.Width() * canvas.Height());
}

TEST(SpriteCatalog, EveryNamedDrawingPaintsSomething) {
  std::vector<std::string> names{"ball",           "cell",
                                 "turret.base",    "turret.underbarrel",
                                 "turret.barrel",  "golden.0",
                                 "golden.1",       "golden.2",
                                 "golden.shine.7", "shadow",
                                 "particle",       "disc",
                                 "white",          "trail",
                                 "stroke.crisp",   "face.eye",
                                 "face.eye@-2,1",  "face.eye.closed",
                                 "face.eye.happy", "face.eye.squint",
                                 "mouth.smile",    "mouth.o",
                                 "mouth.grin",     "mouth.tongue",
                                 "mouth.wavy"};
  // The ranks come from the shared count, so a new rank is tested without touching the list above.
  for (int rank = 0; rank < kShapeRankCount; ++rank) {
    names.push_back(fmt::format("shape.{}", rank));
    names.push_back(fmt::format("shape.{}.silhouette", rank));
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::optional<SpriteRecipe> recipe = FindSpriteRecipe(name);
    // Must stop the test on a missing recipe, because the next step dereferences it.
    ASSERT_TRUE(recipe);
    const float coverage = Coverage(Paint(*recipe, 48, Color::FromHex(0x4dabf7)));
    EXPECT_GT(coverage, name == "cell" ? 0.01f : 0.02f);
  }
}

TEST(SpriteCatalog, UnknownNamesHaveNoDrawing) {
  // Near misses of real names: numbers out of range, a negative one, text after a number, a bare
  // prefix and unknown variants. The parser has to refuse them instead of falling back to a
  // similar drawing.
  for (const char* name : {"", "shape", "shape.12", "shape.-1", "shape.3x", "golden.3", "golden.shine.16",
                           "mouth.frown", "face.eye@3,0", "face.eye.sleepy", "balls"})
    EXPECT_FALSE(FindSpriteRecipe(name)) << name;
}

TEST(SpriteCatalog, EveryRankHasItsOwnOutline) {
  // Colour-blind players tell ranks apart by outline: every pair of outlines differs on a good share of pixels.
  constexpr int kSize = 64;
  std::vector<std::vector<bool>> masks;
  for (int rank = 0; rank < kShapeRankCount; ++rank) {
    // At this alpha limit a softened edge pixel counts as either inside or outside, which leaves
    // pure outline without colour.
    const PixelCanvas canvas = Paint(*FindSpriteRecipe(fmt::format("shape.{}.silhouette", rank)), kSize);
    std::vector<bool> mask;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) mask.push_back(canvas.At(x, y).a > 0.5f);
    masks.push_back(mask);
  }
  for (int a = 0; a < kShapeRankCount; ++a)
    for (int b = a + 1; b < kShapeRankCount; ++b) {
      int differing = 0;
      // Pixels are matched by index, so all silhouettes must paint to the same canvas size, which
      // means the same aspect and margin.
      for (size_t i = 0; i < masks[a].size(); ++i) differing += masks[a][i] != masks[b][i] ? 1 : 0;
      // 4096 / 25 is 163 in whole numbers, so at least 164 pixels, about 4%, have to differ.
      EXPECT_GT(differing, kSize * kSize / 25) << "ranks " << a << " and " << b;
    }
}

TEST(SpriteCatalog, RanksKeepTheirColoursAndDarkerRims) {
  for (int rank = 0; rank < kShapeRankCount; ++rank) {
    const ShapeStyle style = ShapeStyleOf(rank);
    // The sum of the three channels stands in for brightness.
    EXPECT_LT(style.rim.r + style.rim.g + style.rim.b, style.fill.r + style.fill.g + style.fill.b) << rank;
  }
  EXPECT_EQ(ShapeStyleOf(0).fill, Color::FromHex(0xff6b6b));
  EXPECT_EQ(ShapeStyleOf(11).fill, Color::FromHex(0xe599f7));
}

TEST(SpriteCatalog, ATrailFadesTowardItsOldEndAndItsEdges) {
  const PixelCanvas trail = Paint(*FindSpriteRecipe("trail"), 64);
  // Column 0 is the old end of the trail and the last column the new one.
  const int middle = trail.Height() / 2, last = trail.Width() - 1;
  EXPECT_GT(trail.At(last, middle).a, 0.95f) << "the newest point is opaque along the middle";
  EXPECT_LT(trail.At(0, middle).a, 0.01f) << "the oldest has faded out";
  // The fade goes with the square of youth: half way along, a quarter.
  EXPECT_NEAR(trail.At(trail.Width() / 2, middle).a, 0.25f, 0.03f);
  EXPECT_LT(trail.At(last, 0).a, 0.05f) << "soft long edges";
  // Row 10 is compared with its mirror image, row 53 of 64, so both long edges must fade alike.
  EXPECT_NEAR(trail.At(last, 10).a, trail.At(last, trail.Height() - 11).a, 0.01f);
}

TEST(SpriteCatalog, BallsArePaintedInTheirColour) {
  const std::optional<SpriteRecipe> ball = FindSpriteRecipe("ball");
  ASSERT_TRUE(ball && ball->paintsColour);
  const PixelCanvas red = Paint(*ball, 32, Color{1, 0, 0, 1});
  const PixelCanvas blue = Paint(*ball, 32, Color{0, 0, 1, 1});
  const Color centreRed = red.At(red.Width() / 2, red.Height() / 2 + 4);
  const Color centreBlue = blue.At(blue.Width() / 2, blue.Height() / 2 + 4);
  // Channels are compared with each other and not with exact values, which leaves room for shading
  // on the ball.
  EXPECT_GT(centreRed.r, centreRed.b);
  EXPECT_GT(centreBlue.b, centreBlue.r);
}

TEST(PixelCanvas, EdgesAreAntiAliasedAndTransparentTexelsTakeNeighbourColour) {
  PixelCanvas canvas(32, 32, {-1, -1}, {1, 1});
  // The function is a signed distance, negative inside a disc of radius 0.5. At 16 pixels per unit
  // that is 8 pixels, with a rim of about 50, so more than 20 partly covered pixels is a modest
  // demand.
  canvas.Fill([](Vec2 p) { return p.Length() - 0.5f; }, Color{1, 0.5f, 0, 1});
  int partial = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float a = canvas.At(x, y).a;
      if (a > 0.05f && a < 0.95f) ++partial;
    }
  EXPECT_GT(partial, 20);
  const std::vector<uint8_t> bytes = canvas.ToRgba8();
  // A texel just outside the disc is transparent but orange, so filtering does not darken the edge.
  const size_t outside = (16 * 32 + 25) * 4;
  // Column 25 spans x from 0.5625 to 0.625, a full texel beyond the disc's edge at 0.5. Byte 3 of
  // a texel is alpha and byte 0 is red.
  EXPECT_EQ(bytes[outside + 3], 0);
  EXPECT_EQ(bytes[outside + 0], 255);
}

}  // namespace
}  // namespace gf
