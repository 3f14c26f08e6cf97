/*
 * Computes signed distances, negative inside a shape, for the painters to turn into coverage, and
 * builds the point lists that Polygon and Stroke measure against. The functions hold no state, so
 * fields can be combined freely. Some results are estimates away from the outline, such as those
 * of Ellipse and SmoothUnion, and callers must not rely on them as exact lengths.
 */
#include "render/paint/sdf.h"

#include <algorithm>
#include <cmath>

namespace gf::sdf {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec2{};
}
// Positive when the points run counterclockwise with y up; Inset uses the sign to tell outward
// from inward.
float SignedArea(const std::vector<Vec2>& points) {
  float area = 0;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    area += points[j].x * points[i].y - points[i].x * points[j].y;
  return area / 2;
}
}  // namespace

float Circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() - radius; }

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Scaled distance corrected by the gradient length: exact on the edge, close to it nearby.
  const Vec2 q = p - centre;
  const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
  const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
  // Only at the centre, where the formula would divide zero by zero. Both radii must be nonzero.
  if (k1 == 0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // half includes the rounding: the distance is taken to a box smaller by radius, then reduced by
  // radius. The radius should not exceed the smaller half.
  const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Takes the nearest edge's squared distance and flips the sign at each edge crossed by a
// horizontal ray from p, so either winding works. It needs at least one point, and neighbouring
// corners must differ because the edge length is a divisor.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = (p - v[0]).Dot(p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * Clamp01(w.Dot(e) / e.Dot(e));
    d = std::min(d, b.Dot(b));
    // One test includes its end and the other excludes it, so a corner level with p is not counted
    // twice.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float denominator = ba.Dot(ba);
  // When both ends coincide, the capsule becomes a circle.
  const float h = denominator > 0 ? Clamp01(pa.Dot(ba) / denominator) : 0;
  return (pa - ba * h).Length() - radius;
}

float Stroke(Vec2 p, const std::vector<Vec2>& points, float radius) {
  // Fewer than two points leave this huge distance, and nothing is painted.
  float d = 1e9f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, Capsule(p, points[i - 1], points[i], radius));
  return d;
}

float SmoothUnion(float a, float b, float k) {
  // Where a equals b, h is 0.5 and the result drops by k / 4, filling the crease; once they differ
  // by k or more this is a plain minimum. k must not be 0.
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1 - h);
}

std::vector<Vec2> RegularPolygon(int corners, float radius, float firstCornerDegrees, Vec2 centre) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i)
    points.push_back(centre + Rotate({radius, 0}, firstCornerDegrees + 360.f * static_cast<float>(i) / corners));
  return points;
}

std::vector<Vec2> Star(int count, float outer, float inner, float firstPointDegrees, Vec2 centre) {
  std::vector<Vec2> points;
  for (int i = 0; i < count * 2; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    points.push_back(centre + Rotate({radius, 0}, firstPointDegrees + 180.f * static_cast<float>(i) / count));
  }
  return points;
}

std::vector<Vec2> Inset(const std::vector<Vec2>& points, float radius) {
  // Each edge moves inward by radius; a corner moves along its bisector by the matching mitre length.
  const float orientation = SignedArea(points) > 0 ? 1.f : -1.f;
  std::vector<Vec2> result;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 previous = points[(i + n - 1) % n];
    const Vec2 next = points[(i + 1) % n];
    const Vec2 e1 = Normalized(points[i] - previous);
    const Vec2 e2 = Normalized(next - points[i]);
    const Vec2 n1 = Vec2{e1.y, -e1.x} * orientation;  // outward normals
    const Vec2 n2 = Vec2{e2.y, -e2.x} * orientation;
    const Vec2 bisector = Normalized(n1 + n2);
    // The floor of 0.2 limits a sharp corner's move to five times radius. A right angle gives
    // 0.707, so a radius of 0.14 moves the corner by about 0.198.
    const float cosHalf = std::max(0.2f, bisector.Dot(n1));
    result.push_back(points[i] - bisector * (radius / cosHalf));
  }
  return result;
}

}  // namespace gf::sdf
