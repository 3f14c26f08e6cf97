#pragma once

#include "render/draw/draw_list.h"
#include "render/draw/quad_batch.h"
#include "render/draw/view.h"
#include "render/sprites/sprite_cache.h"

namespace gf {

class Face;
class SpriteRenderer;

// Draws SpriteRenderer items: the body texture, the golden shape's passing shine, and the face on top.
class SpriteDrawer {
 public:
  SpriteDrawer(QuadBatch& batch, SpriteCache& cache) : batch_(batch), cache_(cache) {}

  // time: scene seconds, which pace the golden shine.
  void Draw(const DrawItem& item, const ScreenMapping& mapping, double time);

  // The golden shine frame at a time, or -1 between sweeps.
  static int ShineFrame(double time);

 private:
  struct Box {
    Vec2 centre;     // world
    float rotation;  // world degrees
    // Its cosine and sine, found once: a sprite's picture and face place a dozen corners.
    float cos = 1;
    float sin = 0;
    Vec2 size;  // world, the sprite's box (absolute)
    bool flipX;
    bool flipY;
  };
  // shown: the lower part of the picture that is drawn (1 all of it), as an eyelid hides the top.
  void DrawPicture(const SpriteTexture& texture, const Box& box, const ScreenMapping& mapping, Color tint,
                   float shown = 1);
  // Draws a small body and its face that is not moving as one picture; false when it must be drawn in parts.
  bool DrawWithStillFace(const Face& face, const SpriteRenderer& sprite, const Box& box, const ScreenMapping& mapping,
                         float pixelHeight);
  void DrawFace(const Face& face, const SpriteTexture& body, const Box& box, const ScreenMapping& mapping, float alpha);
  void DrawEye(const Face& face, Vec2 local, float eyeHeight, bool right, const Box& box, const ScreenMapping& mapping,
               float alpha);
  Vec2 ToWorld(const Box& box, Vec2 local) const;

  QuadBatch& batch_;
  SpriteCache& cache_;
};

}  // namespace gf
