#pragma once

#include <vector>

#include "render/draw/draw_list.h"
#include "render/draw/quad_batch.h"
#include "render/draw/view.h"
#include "render/sprites/sprite_cache.h"
#include "render/text/text_cache.h"
#include "render/text/world_text_drawer.h"
#include "render/ui/ui_drawer.h"
#include "render/world/background.h"
#include "render/world/particle_drawer.h"
#include "render/world/sprite_drawer.h"
#include "render/world/stroke_drawer.h"

namespace gf {

class Scene;

// Draws one frame of a scene into the renderer's target: the letterbox, the background, every renderer of the
// scene and its world text labels in sorting order, then its UI canvases, all clipped to the field.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, TextCache& text);

  // Lists what the scene has to draw, ahead of the next Draw, which then uses that list. It only reads the
  // scene and makes no SDL call, so it may run on another thread while this one is idle (the window does it on
  // its frame worker, after the ticks); the scene must not change between it and the Draw.
  void Collect(const Scene& scene);
  // Draws the frame: from the list Collect made, or from one made now when there is none.
  void Draw(const Scene& scene, const ScreenMapping& mapping);

  SpriteCache& Sprites() { return sprites_; }
  TextCache& Text() { return text_; }
  const StrokeDrawer& Strokes() const { return strokes_; }
  // Draw items of the last frame, for tests and the frame report.
  size_t LastItemCount() const { return lastItemCount_; }
  // Batches the world was drawn in last frame.
  size_t LastWorldDrawCalls() const { return lastWorldDrawCalls_; }

  static constexpr Color kLetterbox = Color::FromHex(0x0d0b22);

 private:
  // history: whether trails record this frame's positions (the silent collecting pass must not).
  void DrawWorld(const std::vector<DrawItem>& items, const ScreenMapping& mapping, double time, bool history);

  SDL_Renderer* renderer_;
  TextCache& text_;
  SpriteCache sprites_;
  QuadBatch batch_;
  SpriteDrawer spriteDrawer_;
  StrokeDrawer strokes_;
  ParticleDrawer particles_;
  WorldTextDrawer worldText_;
  Background background_;
  UiDrawer ui_;
  std::vector<DrawItem> items_;  // this frame's, the storage kept between frames
  std::vector<SceneObject*> canvases_;
  const Scene* collected_ = nullptr;  // the scene items_ and canvases_ were listed from, until they are drawn
  size_t lastItemCount_ = 0;
  size_t lastWorldDrawCalls_ = 0;
  size_t newDrawingsLastFrame_ = 0;
};

}  // namespace gf
