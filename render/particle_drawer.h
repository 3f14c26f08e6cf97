#pragma once

#include <vector>

#include "render/draw_list.h"
#include "render/sprite_cache.h"
#include "render/view.h"

namespace gf {

// Draws the live particles of a ParticleEffect as one batch of tinted quads of its sprite.
class ParticleDrawer {
 public:
  ParticleDrawer(SDL_Renderer* renderer, SpriteCache& cache) : renderer_(renderer), cache_(cache) {}

  void Draw(const DrawItem& item, const ScreenMapping& mapping);

 private:
  SDL_Renderer* renderer_;
  SpriteCache& cache_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace gf
