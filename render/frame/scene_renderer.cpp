#include "render/frame/scene_renderer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "render/draw/draw_list.h"
#include "render/draw/draw_utils.h"

namespace gf {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextCache& text)
    : renderer_(renderer),
      text_(text),
      sprites_(renderer),
      batch_(renderer),
      spriteDrawer_(batch_, sprites_),
      strokes_(batch_, sprites_),
      particles_(batch_, sprites_),
      worldText_(batch_, text),
      background_(renderer),
      ui_(renderer, sprites_, text) {}

void SceneRenderer::DrawWorld(const std::vector<DrawItem>& items, const ScreenMapping& mapping, double time,
                              bool history) {
  // The drawers' first read of a component (a label's size, a sprite's name) waits on memory: hundreds of balls
  // and floating texts lie all over the heap. Asking a few items ahead lets the waits overlap.
  constexpr size_t kAhead = 4, kComponentBytes = 192;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kAhead < items.size()) {
      const char* ahead = reinterpret_cast<const char*>(items[i + kAhead].component);
      for (size_t offset = 0; offset < kComponentBytes; offset += 64) __builtin_prefetch(ahead + offset);
    }
    const DrawItem& item = items[i];
    switch (item.kind) {
      case DrawItem::Kind::Sprite:
        spriteDrawer_.Draw(item, mapping, time);
        break;
      case DrawItem::Kind::Trail:
        if (history) strokes_.DrawTrail(item, mapping, time);
        break;
      case DrawItem::Kind::Line:
        strokes_.DrawLine(item, mapping);
        break;
      case DrawItem::Kind::Particles:
        particles_.Draw(item, mapping);
        break;
      case DrawItem::Kind::Text:
        // The silent pass only names sprite drawings; text is rendered by the text cache.
        if (history) worldText_.Draw(item, mapping);
        break;
    }
  }
}

void SceneRenderer::Collect(const Scene& scene) {
  CollectDrawItems(scene, items_, &canvases_);
  collected_ = &scene;
}

void SceneRenderer::Draw(const Scene& scene, const ScreenMapping& mapping) {
  if (collected_ != &scene) Collect(scene);
  collected_ = nullptr;
  sprites_.BeginFrame();
  text_.BeginFrame();
  const Viewport& viewport = mapping.GetViewport();
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  // The opaque background covers a field that fills the window; only letterbox bars need clearing. A software
  // renderer pays for every pixel it fills.
  const bool letterboxed =
      viewport.x > 0 || viewport.y > 0 || viewport.width < outputWidth || viewport.height < outputHeight;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (letterboxed || !background_.Ready()) {
    const SDL_Color letterbox = ToSdlColor(kLetterbox);
    SDL_SetRenderDrawColor(renderer_, letterbox.r, letterbox.g, letterbox.b, 255);
    SDL_RenderClear(renderer_);
  }

  const SDL_Rect clip{viewport.x, viewport.y, viewport.width, viewport.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  ui_.Prepare(canvases_, scene.ScreenSize(), viewport);
  if (ui_.CoversField()) {
    // A splash hides the field: its drawings are painted on the first frame that shows them, not this one.
    lastItemCount_ = ui_.LastItemCount();
    lastWorldDrawCalls_ = 0;
    if (sprites_.TextureCount() == 0) {
      sprites_.BeginCollecting();
      ui_.CollectDrawings();
      sprites_.PaintCollected();
    }
    ui_.Draw();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  background_.Draw(mapping);
  // A hair inside the window's edge: a vertex exactly on it can round to just outside the driver's viewport.
  constexpr float kInset = 1.f / 64;
  const float left = static_cast<float>(std::max(0, viewport.x)), top = static_cast<float>(std::max(0, viewport.y));
  const float right = static_cast<float>(std::min(outputWidth, viewport.x + viewport.width));
  const float bottom = static_cast<float>(std::min(outputHeight, viewport.y + viewport.height));
  batch_.ClipTo({left + kInset, top + kInset, right - left - 2 * kInset, bottom - top - 2 * kInset});

  const double time = scene.Time().time;
  const std::vector<DrawItem>& items = items_;
  if (sprites_.TextureCount() == 0 || newDrawingsLastFrame_ > 4) {
    // Many drawings to paint: a silent pass names them all, so they are painted together on several threads.
    sprites_.BeginCollecting();
    DrawWorld(items, mapping, time, /*history=*/false);
    ui_.CollectDrawings();
    batch_.Discard();
    newDrawingsLastFrame_ = sprites_.PaintCollected();
  } else {
    newDrawingsLastFrame_ = 0;
  }
  const size_t before = sprites_.TextureCount();
  batch_.ResetCount();
  DrawWorld(items, mapping, time, /*history=*/true);
  newDrawingsLastFrame_ += sprites_.TextureCount() - std::min(before, sprites_.TextureCount());
  batch_.Flush();
  lastWorldDrawCalls_ = batch_.DrawCalls();
  strokes_.EndFrame();
  ui_.Draw();
  lastItemCount_ = items.size() + ui_.LastItemCount();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace gf
