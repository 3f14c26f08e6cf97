/*
 * Gathers quads and triangle meshes into one vertex and index list, so that geometry sharing a
 * texture goes out in one SDL_RenderGeometry call. Quad and Triangles first place their geometry
 * against the clip rectangle, then call Use, which flushes on a change of texture, and only then
 * append. What was added last stays in memory until Flush, so drawing has to end with one.
 */
#include "render/draw/quad_batch.h"

#include "render/draw/draw_utils.h"

namespace gf {

void QuadBatch::Use(SDL_Texture* texture) {
  // Flush resets texture_ to null, so the new texture has to be stored after it.
  if (texture != texture_) Flush();
  texture_ = texture;
}

void QuadBatch::AddClipped(const SDL_Vertex* polygon, size_t count) {
  const std::vector<SDL_Vertex>& kept = clipper_.Clip(polygon, count);
  if (kept.empty()) return;
  // Indices count from the start of the whole batch, so each new piece is shifted by the vertices
  // already held.
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), kept.begin(), kept.end());
  // A fan is enough because the clipped polygon is convex: five corners give the triangles 0 1 2,
  // 0 2 3 and 0 3 4.
  for (int i = 2; i < static_cast<int>(kept.size()); ++i)
    for (int index : {0, i - 1, i}) indices_.push_back(base + index);
}

void QuadBatch::Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const SDL_FRect& uv, Color colour) {
  if (colour.a <= 0) return;
  const SDL_Color c = ToSdlColor(colour);
  const SDL_FPoint texel[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {{corners[i].x, corners[i].y}, c, texel[i]};
  const RectClipper::Place place = clipping_ ? clipper_.Locate(quad, 4) : RectClipper::Place::Inside;
  // Leaving before Use keeps a hidden quad with another texture from breaking up the batch.
  if (place == RectClipper::Place::Outside) return;
  Use(texture);
  if (place == RectClipper::Place::Across) {
    AddClipped(quad, 4);
    return;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void QuadBatch::Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  const RectClipper::Place place =
      clipping_ ? clipper_.Locate(vertices.data(), vertices.size()) : RectClipper::Place::Inside;
  if (place == RectClipper::Place::Outside) return;
  Use(texture);
  if (place == RectClipper::Place::Across) {
    // Triangles are placed one by one here, so only those crossing an edge pay for cutting. Each
    // kept triangle brings its own three vertices, since the mesh's shared ones are not added as a
    // whole.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const SDL_Vertex triangle[3] = {vertices[static_cast<size_t>(indices[i])],
                                      vertices[static_cast<size_t>(indices[i + 1])],
                                      vertices[static_cast<size_t>(indices[i + 2])]};
      const RectClipper::Place part = clipper_.Locate(triangle, 3);
      if (part == RectClipper::Place::Outside) continue;
      if (part == RectClipper::Place::Across) {
        AddClipped(triangle, 3);
        continue;
      }
      const int base = static_cast<int>(vertices_.size());
      vertices_.insert(vertices_.end(), triangle, triangle + 3);
      for (int index : {0, 1, 2}) indices_.push_back(base + index);
    }
    return;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int index : indices) indices_.push_back(base + index);
}

void QuadBatch::Discard() {
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

void QuadBatch::Flush() {
  if (!indices_.empty()) {
    // The tint travels in the vertices, so modulation left on the texture by other drawing is set
    // back to neutral.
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
