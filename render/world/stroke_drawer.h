#pragma once

#include <vector>

#include "render/draw/draw_list.h"
#include "render/draw/quad_batch.h"
#include "render/draw/view.h"
#include "render/sprites/sprite_cache.h"
#include "render/world/trail_history.h"

namespace gf {

// Draws LineRenderer walls (thick lines with round ends and a darker outline) and TrailRenderer strips that
// taper and fade toward their oldest point. Walls are textured with a profile across their width; trails with a
// picture that also fades along their length, over as few of their recorded points as keep their shape.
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
  // How far, in window pixels, a trail's drawn strip may stray from the path its points record.
  static constexpr float kTrailTolerancePixels = 1.5f;

  void Capsule(Vec2 start, Vec2 end, float width, Color colour, const ScreenMapping& mapping);

  QuadBatch& batch_;
  SpriteCache& cache_;
  TrailHistory history_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> pixels_;  // a trail's points in window pixels
  std::vector<size_t> kept_;  // the ones that shape it
};

}  // namespace gf
