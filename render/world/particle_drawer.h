#pragma once

#include <vector>

#include "render/draw/draw_list.h"
#include "render/draw/quad_batch.h"
#include "render/draw/view.h"
#include "render/sprites/sprite_cache.h"

namespace gf {

// Draws the live particles of a ParticleEffect as one batch of tinted quads of its sprite.
class ParticleDrawer {
 public:
  ParticleDrawer(QuadBatch& batch, SpriteCache& cache) : batch_(batch), cache_(cache) {}

  void Draw(const DrawItem& item, const ScreenMapping& mapping);

 private:
  QuadBatch& batch_;
  SpriteCache& cache_;
};

}  // namespace gf
