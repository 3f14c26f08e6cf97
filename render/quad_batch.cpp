/*
 * Collects textured, tinted triangles in one vertex and index list and passes them to SDL in a
 * single SDL_RenderGeometry call while the texture stays the same. Quad and Triangles append after
 * Use has settled the texture. Flush draws what is pending and empties the lists; Discard empties
 * them undrawn. Geometry still pending is not on the renderer yet, so anything drawn by another
 * route needs a Flush first to keep the painting order.
 */
#include "render/quad_batch.h"

#include "render/draw_utils.h"

namespace gf {

void QuadBatch::Use(SDL_Texture* texture) {
  // Pending geometry belongs to the old texture, so it is drawn before texture_ changes.
  if (texture != texture_) Flush();
  texture_ = texture;
}

void QuadBatch::Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const SDL_FRect& uv, Color colour) {
  if (colour.a <= 0) return;
  Use(texture);
  const SDL_Color c = ToSdlColor(colour);
  const int base = static_cast<int>(vertices_.size());
  const SDL_FPoint texel[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({{corners[i].x, corners[i].y}, c, texel[i]});
  for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void QuadBatch::Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  Use(texture);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Incoming indices count from their own list: with 8 vertices pending, 0, 1, 2 become 8, 9, 10.
  for (int index : indices) indices_.push_back(base + index);
}

void QuadBatch::Discard() {
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

void QuadBatch::Flush() {
  if (!indices_.empty()) {
    if (texture_) {
      SDL_SetTextureColorMod(texture_, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture_, 255);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

}  // namespace gf
