#include "render/draw/rect_clipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gf {
namespace {

SDL_Vertex At(float x, float y, float u, float v, Uint8 alpha = 255) {
  return SDL_Vertex{{x, y}, {255, 255, 255, alpha}, {u, v}};
}

// Twice the signed area of a polygon.
float Area(const std::vector<SDL_Vertex>& polygon) {
  float area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SDL_FPoint& a = polygon[i].position;
    const SDL_FPoint& b = polygon[(i + 1) % polygon.size()].position;
    area += a.x * b.y - b.x * a.y;
  }
  return std::abs(area) / 2;
}

TEST(RectClipper, LocatesGeometryInsideOutsideAndAcrossTheRectangle) {
  RectClipper clipper;
  clipper.SetRect({0, 0, 100, 50});
  const struct {
    std::vector<SDL_Vertex> points;
    RectClipper::Place place;
  } cases[] = {
      {{At(10, 10, 0, 0), At(20, 10, 1, 0), At(20, 20, 1, 1)}, RectClipper::Place::Inside},
      {{At(0, 0, 0, 0), At(100, 0, 1, 0), At(100, 50, 1, 1)}, RectClipper::Place::Inside},  // edges are inside
      {{At(110, 10, 0, 0), At(120, 10, 1, 0), At(120, 20, 1, 1)}, RectClipper::Place::Outside},
      {{At(10, -30, 0, 0), At(20, -30, 1, 0), At(20, -1, 1, 1)}, RectClipper::Place::Outside},
      {{At(90, 40, 0, 0), At(110, 40, 1, 0), At(110, 60, 1, 1)}, RectClipper::Place::Across},
  };
  for (const auto& c : cases) EXPECT_EQ(clipper.Locate(c.points.data(), c.points.size()), c.place);
}

TEST(RectClipper, KeepsOnlyThePartInsideWithItsTextureAndColourCarriedAlong) {
  RectClipper clipper;
  clipper.SetRect({0, 0, 100, 50});
  // A quad from x -50 to 50 and y 10 to 30, its texture from u 0 to 1, fading in from the left.
  const SDL_Vertex quad[4] = {At(-50, 10, 0, 0, 0), At(50, 10, 1, 0, 200), At(50, 30, 1, 1, 200), At(-50, 30, 0, 1, 0)};
  const std::vector<SDL_Vertex> kept = clipper.Clip(quad, 4);
  ASSERT_GE(kept.size(), 4u);
  EXPECT_FLOAT_EQ(Area(kept), 50 * 20);
  for (const SDL_Vertex& vertex : kept) {
    EXPECT_GE(vertex.position.x, 0);
    EXPECT_LE(vertex.position.x, 100);
    if (vertex.position.x == 0) {
      // Halfway along the quad: half the texture across and half the opacity.
      EXPECT_FLOAT_EQ(vertex.tex_coord.x, 0.5f);
      EXPECT_EQ(vertex.color.a, 100);
    }
  }
}

TEST(RectClipper, CutsAtEveryEdgeExactlyAndLeavesNothingOfWhatLiesOutside) {
  RectClipper clipper;
  clipper.SetRect({10, 20, 30, 40});
  // A diamond much larger than the rectangle covers all of it.
  const SDL_Vertex diamond[4] = {At(25, -100, 0.5f, 0), At(150, 40, 1, 0.5f), At(25, 180, 0.5f, 1),
                                 At(-100, 40, 0, 0.5f)};
  const std::vector<SDL_Vertex> covered = clipper.Clip(diamond, 4);
  EXPECT_FLOAT_EQ(Area(covered), 30 * 40);
  for (const SDL_Vertex& vertex : covered) {
    EXPECT_TRUE(vertex.position.x >= 10 && vertex.position.x <= 40) << vertex.position.x;
    EXPECT_TRUE(vertex.position.y >= 20 && vertex.position.y <= 60) << vertex.position.y;
  }
  // A triangle touching the rectangle at one corner only leaves nothing to cover; one beside it, nothing at all.
  const SDL_Vertex corner[3] = {At(40, 60, 0, 0), At(60, 60, 1, 0), At(40, 80, 0, 1)};
  EXPECT_FLOAT_EQ(Area(clipper.Clip(corner, 3)), 0);
  const SDL_Vertex beside[3] = {At(45, 30, 0, 0), At(60, 30, 1, 0), At(45, 50, 0, 1)};
  EXPECT_TRUE(clipper.Clip(beside, 3).empty());
}

}  // namespace
}  // namespace gf
