#include "render/world/sprite_drawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/face.h"
#include "engine/core/sprite_renderer.h"
#include "render/paint/face_parts.h"
#include "render/sprites/face_layout.h"

namespace gf {
namespace {

// Below this openness the lids are drawn shut.
constexpr float kClosedBelow = 0.25f;

// Bodies shown up to this many pixels tall are drawn with their still face painted on: at that size the four
// pieces cost more than their pixels. Larger ones keep their faces in parts, so few such pictures are painted
// while the game runs (painting into a texture the driver is drawing from waits for it).
constexpr float kStillFaceBelow = 40;

constexpr double kShinePeriod = 2.8;  // seconds between two sweeps
constexpr double kShineSweep = 0.7;   // seconds one sweep takes

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool RoundEye(const Face& face) { return face.eyes == "face.eye" || StartsWith(face.eyes, "face.eye@"); }

std::string EyeName(const Face& face) {
  if (face.eyes != "face.eye" || (face.look.x == 0 && face.look.y == 0)) return face.eyes;
  auto step = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 2)), -2, 2); };
  return fmt::format("face.eye@{},{}", step(face.look.x), step(face.look.y));
}

}  // namespace

int SpriteDrawer::ShineFrame(double time) {
  const double phase = std::fmod(std::max(0.0, time), kShinePeriod);
  if (phase >= kShineSweep) return -1;
  return std::clamp(static_cast<int>(phase / kShineSweep * kGoldenShineFrames), 0, kGoldenShineFrames - 1);
}

Vec2 SpriteDrawer::ToWorld(const Box& box, Vec2 local) const {
  if (box.flipX) local.x = -local.x;
  if (box.flipY) local.y = -local.y;
  return box.centre + Vec2{local.x * box.cos - local.y * box.sin, local.x * box.sin + local.y * box.cos};
}

void SpriteDrawer::DrawPicture(const SpriteTexture& texture, const Box& box, const ScreenMapping& mapping, Color tint,
                               float shown) {
  const float unitX = box.size.x / texture.aspect;  // world units per box-height unit, across
  const Vec2 half{(texture.aspect + 2 * texture.margin) * unitX / 2, (1 + 2 * texture.margin) * box.size.y / 2};
  const float top = half.y - 2 * half.y * (1 - shown);
  const std::array<Vec2, 4> local{Vec2{-half.x, top}, Vec2{half.x, top}, Vec2{half.x, -half.y}, Vec2{-half.x, -half.y}};
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = mapping.ToPixels(ToWorld(box, local[i]));
  SDL_FRect uv = texture.uv;
  uv.y += uv.h * (1 - shown);
  uv.h *= shown;
  batch_.Quad(texture.texture, corners, uv, tint);
}

void SpriteDrawer::Draw(const DrawItem& item, const ScreenMapping& mapping, double time) {
  const SpriteRenderer& sprite = item.Sprite();
  if (sprite.sprite.empty() || sprite.color.a <= 0) return;
  const WorldTransform& world = item.transform;
  Box box;
  box.centre = world.position;
  box.rotation = world.rotation;
  if (box.rotation != 0) {
    box.cos = std::cos(box.rotation * kDegToRad);
    box.sin = std::sin(box.rotation * kDegToRad);
  }
  box.size = {std::abs(sprite.size.x * world.scale.x), std::abs(sprite.size.y * world.scale.y)};
  box.flipX = sprite.flipX != (world.scale.x < 0);
  box.flipY = world.scale.y < 0;
  if (box.size.x <= 0 || box.size.y <= 0) return;

  const float pixelHeight = box.size.y * mapping.PixelsPerUnit();
  if (item.face && item.face->visible && DrawWithStillFace(*item.face, sprite, box, mapping, pixelHeight)) return;
  const SpriteTexture* body = cache_.Get(sprite.sprite, pixelHeight, sprite.color);
  if (!body) return;
  const Color tint = body->paintsColour ? Color{1, 1, 1, sprite.color.a} : sprite.color;
  DrawPicture(*body, box, mapping, tint);

  if (StartsWith(sprite.sprite, "golden.") && !StartsWith(sprite.sprite, "golden.shine")) {
    const int frame = ShineFrame(time);
    if (frame >= 0)
      if (const SpriteTexture* shine = cache_.Get(fmt::format("golden.shine.{}", frame), pixelHeight))
        DrawPicture(*shine, box, mapping, Color{1, 1, 1, sprite.color.a});
  }
  if (item.face && item.face->visible) DrawFace(*item.face, *body, box, mapping, sprite.color.a);
}

bool SpriteDrawer::DrawWithStillFace(const Face& face, const SpriteRenderer& sprite, const Box& box,
                                     const ScreenMapping& mapping, float pixelHeight) {
  // A large body, a face in the middle of a blink or a gulp, a faded or tinted body, a mirrored one or the golden
  // shape's passing shine (which goes between the body and its face) are drawn in parts.
  const bool still = face.scale == 1 && face.offset.x == 0 && face.offset.y == 0;
  const float openness = std::clamp(face.eyeOpenness, 0.f, 1.f);
  const bool blinking = RoundEye(face) && openness >= kClosedBelow && openness < 1;
  if (pixelHeight > kStillFaceBelow || !still || blinking || sprite.color.a < 1 || box.flipX || box.flipY ||
      StartsWith(sprite.sprite, "golden."))
    return false;
  const SpriteTexture* plain = cache_.Get(sprite.sprite, pixelHeight, sprite.color);
  if (!plain) return false;
  const Color tint = plain->paintsColour ? Color{1, 1, 1, 1} : sprite.color;
  if (tint.r < 1 || tint.g < 1 || tint.b < 1) return false;
  const std::string eyes = RoundEye(face) && openness < kClosedBelow ? std::string("face.eye.closed") : EyeName(face);
  const SpriteTexture* picture =
      cache_.GetWithFace(sprite.sprite, eyes, eyes == "face.eye.squint", face.mouth, pixelHeight, sprite.color);
  if (!picture) return false;
  DrawPicture(*picture, box, mapping, Color{1, 1, 1, 1});
  return true;
}

void SpriteDrawer::DrawFace(const Face& face, const SpriteTexture& body, const Box& box, const ScreenMapping& mapping,
                            float alpha) {
  const float unitX = box.size.x / body.aspect;
  const float unitY = box.size.y;
  const float scale = body.face.scale * face.scale;
  const Vec2 centre{(body.face.centre.x + face.offset.x) * unitX, (body.face.centre.y + face.offset.y) * unitY};
  // A face box one unit tall in face units, squashed along with the body.
  Box faceBox = box;
  faceBox.size = {unitX * scale, unitY * scale};

  for (bool right : {false, true}) {
    const Vec2 local{centre.x + (right ? 1 : -1) * kEyeOffset.x * faceBox.size.x,
                     centre.y + kEyeOffset.y * faceBox.size.y};
    DrawEye(face, local, kEyeHeight, right, faceBox, mapping, alpha);
  }
  if (face.mouth.empty()) return;
  const SpriteTexture* mouth = cache_.Get(face.mouth, kMouthHeight * faceBox.size.y * mapping.PixelsPerUnit());
  if (!mouth) return;
  Box mouthBox = box;
  mouthBox.centre =
      ToWorld(box, {centre.x + kMouthOffset.x * faceBox.size.x, centre.y + kMouthOffset.y * faceBox.size.y});
  mouthBox.size = {kMouthHeight * mouth->aspect * faceBox.size.x, kMouthHeight * faceBox.size.y};
  DrawPicture(*mouth, mouthBox, mapping, Color{1, 1, 1, alpha});
}

void SpriteDrawer::DrawEye(const Face& face, Vec2 local, float eyeHeight, bool right, const Box& faceBox,
                           const ScreenMapping& mapping, float alpha) {
  const bool roundEye = RoundEye(face);
  const float openness = std::clamp(face.eyeOpenness, 0.f, 1.f);
  const std::string name = roundEye && openness < kClosedBelow ? std::string("face.eye.closed") : EyeName(face);
  const float height = eyeHeight * faceBox.size.y;
  const SpriteTexture* eye = cache_.Get(name, height * mapping.PixelsPerUnit());
  if (!eye) return;
  Box eyeBox = faceBox;
  eyeBox.size = {eyeHeight * eye->aspect * faceBox.size.x, height};
  // Chevron eyes point toward the nose, so the right one is mirrored.
  if (right && name == "face.eye.squint") eyeBox.flipX = !eyeBox.flipX;
  eyeBox.centre = ToWorld(faceBox, local);
  if (roundEye && openness >= kClosedBelow && openness < 1) {
    // The lid comes down from the top: only the lower part of the eye shows.
    DrawPicture(*eye, eyeBox, mapping, Color{1, 1, 1, alpha}, openness);
    return;
  }
  DrawPicture(*eye, eyeBox, mapping, Color{1, 1, 1, alpha});
}

}  // namespace gf
