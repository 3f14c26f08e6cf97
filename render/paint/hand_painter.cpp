/*
 * Paints the hand in layers from two distance fields, the glove and the cuff. The rim goes first,
 * as both shapes joined and grown by kRimWidth, so the later fills leave only its border showing.
 * The cuff follows the glove because they overlap, and it stays put when a press sinks the glove.
 */
#include "render/paint/hand_painter.h"

#include "render/paint/sdf.h"

namespace gf {

namespace {
constexpr Color kGlove{1.0f, 0.97f, 0.92f, 1};
constexpr Color kRim{0.23f, 0.18f, 0.36f, 1};
constexpr Color kCuff{0.59f, 0.46f, 0.98f, 1};
constexpr float kRimWidth = 0.035f;

float Glove(Vec2 p, bool pressed) {
  const float sink = pressed ? -0.04f : 0;
  // The capsule's end is 0.1 below tip and its radius is 0.1, so the finger tops out exactly at
  // tip. Pressed, the tip drops 0.08 but the base 0.04, which shortens the finger.
  const float tip = pressed ? 0.36f : 0.44f;
  const float finger = sdf::Capsule(p, {-0.06f, -0.02f + sink}, {-0.06f, tip - 0.1f}, 0.1f);
  const float palm = sdf::RoundedBox(p, {0.02f, -0.18f + sink}, {0.22f, 0.17f}, 0.12f);
  float knuckles = sdf::Circle(p, {0.08f, 0.0f + sink}, 0.085f);
  knuckles = sdf::Union(knuckles, sdf::Circle(p, {0.19f, -0.03f + sink}, 0.08f));
  knuckles = sdf::Union(knuckles, sdf::Circle(p, {0.26f, -0.1f + sink}, 0.07f));
  const float thumb = sdf::Capsule(p, {-0.14f, -0.2f + sink}, {-0.3f, -0.06f + sink}, 0.075f);
  return sdf::SmoothUnion(sdf::SmoothUnion(finger, palm, 0.05f), sdf::Union(knuckles, thumb), 0.04f);
}

float Cuff(Vec2 p) { return sdf::RoundedBox(p, {0.03f, -0.41f}, {0.2f, 0.07f}, 0.05f); }
}  // namespace

void PaintHand(PixelCanvas& canvas, bool pressed) {
  canvas.Fill([pressed](Vec2 p) { return sdf::Union(Glove(p, pressed), Cuff(p)) - kRimWidth; }, kRim);
  canvas.Fill([pressed](Vec2 p) { return Glove(p, pressed); }, kGlove);
  canvas.Fill([](Vec2 p) { return Cuff(p); }, kCuff);
  // The gap between the pointing finger and the folded ones, so the finger reads as a finger.
  canvas.Fill(
      [pressed](Vec2 p) {
        // Must match the sink in Glove, or the gap drifts off the finger.
        const float sink = pressed ? -0.04f : 0;
        return sdf::Capsule(p, {0.03f, -0.02f + sink}, {0.03f, 0.06f + sink}, 0.012f);
      },
      kRim);
}

}  // namespace gf
