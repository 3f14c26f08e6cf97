/*
 * Draws one frame of a scene in a fixed order: letterbox colour over the whole output, then
 * background, draw items and UI clipped to the viewport. Each item goes to the drawer for its
 * kind, in the order CollectDrawItems returns them. The caches must begin their frame before any
 * drawer runs, and the item count is completed after the UI has drawn.
 */
#include "render/scene_renderer.h"

#include "engine/core/scene.h"
#include "render/draw_list.h"
#include "render/draw_utils.h"

namespace gf {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextCache& text)
    : renderer_(renderer),
      text_(text),
      sprites_(renderer),
      spriteDrawer_(renderer, sprites_),
      strokes_(renderer, sprites_),
      particles_(renderer, sprites_),
      background_(renderer),
      ui_(renderer, sprites_, text) {}

void SceneRenderer::Draw(const Scene& scene, const ScreenMapping& mapping) {
  sprites_.BeginFrame();
  text_.BeginFrame();
  const SDL_Color letterbox = ToSdlColor(kLetterbox);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, letterbox.r, letterbox.g, letterbox.b, 255);
  SDL_RenderClear(renderer_);

  const Viewport& viewport = mapping.GetViewport();
  const SDL_Rect clip{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  background_.Draw(mapping);

  // Read once, so sprites and trails in a frame are drawn for the same moment.
  const double time = scene.Time().time;
  const std::vector<DrawItem> items = CollectDrawItems(scene);
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawItem::Kind::Sprite:
        spriteDrawer_.Draw(item, mapping, time);
        break;
      case DrawItem::Kind::Trail:
        strokes_.DrawTrail(item, mapping, time);
        break;
      case DrawItem::Kind::Line:
        strokes_.DrawLine(item, mapping);
        break;
      case DrawItem::Kind::Particles:
        particles_.Draw(item, mapping);
        break;
    }
  }
  strokes_.EndFrame();
  ui_.Draw(scene, viewport);
  lastItemCount_ = items.size() + ui_.LastItemCount();
  // Lifts the clip so that later drawing on this renderer is not cut to the viewport.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace gf
