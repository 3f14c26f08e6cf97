#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "render/draw/rect_clipper.h"

namespace gf {

// Collects textured triangles that share one texture and hands them to the renderer in a single call: the
// world's sprites, faces, trails and particles all come from one atlas, so a frame of hundreds of balls is a
// handful of draws. Changing texture, or Flush, sends what was collected. Geometry reaching past the clip
// rectangle is cut to it, and geometry wholly outside is dropped.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A quad with corners in window pixels (top-left, top-right, bottom-right, bottom-left of the picture) showing
  // the texture's sub-rectangle uv (normalised: x, y of its top-left corner, w, h).
  void Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const SDL_FRect& uv, Color colour);
  // Starts a strip of triangles; vertices added until the next Strip or Quad belong to it.
  void Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  void Flush();
  // Window pixels that may be drawn on; nothing is cut until it is set.
  void ClipTo(const SDL_FRect& rect) {
    clipper_.SetRect(rect);
    clipping_ = true;
  }
  // Forgets what was collected without drawing it.
  void Discard();

  size_t DrawCalls() const { return drawCalls_; }
  void ResetCount() { drawCalls_ = 0; }

 private:
  void Use(SDL_Texture* texture);
  // Adds the part of a convex polygon inside the clip rectangle, as a fan of triangles.
  void AddClipped(const SDL_Vertex* polygon, size_t count);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t drawCalls_ = 0;
  RectClipper clipper_;
  bool clipping_ = false;
};

}  // namespace gf
