#pragma once

#include <vector>

#include "render/draw_list.h"
#include "render/quad_batch.h"
#include "render/sprite_cache.h"
#include "render/trail_history.h"
#include "render/view.h"

namespace gf {

// Draws LineRenderer walls (thick lines with round ends and a darker outline) and TrailRenderer strips that
// taper and fade toward their oldest point. Strips are triangles textured with a soft profile across their width.
class StrokeDrawer {
 public:
  StrokeDrawer(QuadBatch& batch, SpriteCache& cache) : batch_(batch), cache_(cache) {}

  void DrawLine(const DrawItem& item, const ScreenMapping& mapping);
  // time: scene seconds, the clock the trail's points age by.
  void DrawTrail(const DrawItem& item, const ScreenMapping& mapping, double time);
  // Forgets the trails that were not drawn this frame.
  void EndFrame() { history_.Prune(); }
  const TrailHistory& History() const { return history_; }

 private:
  void Capsule(Vec2 start, Vec2 end, float width, Color colour, const ScreenMapping& mapping);

  QuadBatch& batch_;
  SpriteCache& cache_;
  TrailHistory history_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace gf
