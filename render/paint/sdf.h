#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace gf::sdf {

// Signed distance functions: negative inside, positive outside, in the units of the point. Procedural sprites
// are painted from these, so every edge is anti-aliased from its exact distance.
using Field = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, good near the edge
// An axis-aligned box of half extents `half` with corners rounded by `radius` (inside the half extents).
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
// A closed polygon, either winding, convex or not.
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// Distance to a segment minus half its thickness: a capsule.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
// Distance to an open polyline minus half its thickness: a stroke with round ends.
float Stroke(Vec2 p, const std::vector<Vec2>& points, float radius);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
// A union that melts the two outlines together over distance k.
float SmoothUnion(float a, float b, float k);

// Points of a regular polygon of n corners and circumradius r, the first corner at angle degrees.
std::vector<Vec2> RegularPolygon(int corners, float radius, float firstCornerDegrees, Vec2 centre = {});
// A star with alternating outer and inner radii.
std::vector<Vec2> Star(int points, float outer, float inner, float firstPointDegrees, Vec2 centre = {});
// Moves points toward their centre of bounds so that rounding by radius afterwards keeps the outer size.
std::vector<Vec2> Inset(const std::vector<Vec2>& points, float radius);

}  // namespace gf::sdf
