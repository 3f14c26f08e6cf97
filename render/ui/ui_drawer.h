#pragma once

#include <vector>

#include "engine/ui/ui_draw_list.h"
#include "render/draw/view.h"
#include "render/sprites/sprite_cache.h"
#include "render/text/text_cache.h"

namespace gf {

class Scene;
class SceneObject;
class Image;
class TextLabel;

// Draws the scene's UI canvases above the world: every Image (a flat colour, or a drawing stretched over its
// rectangle) and TextLabel of the UI draw list, faded by canvas groups, clipped by masks, turned and scaled with
// their elements. Controls show their state: pressed ones darker and a little lower, disabled ones greyed; a text
// field being edited shows a caret after its text.
class UiDrawer {
 public:
  UiDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text)
      : renderer_(renderer), sprites_(sprites), text_(text) {}

  // Collects the UI of this frame; the screen is the viewport (UI screen pixels are offset by its corner).
  void Prepare(const Scene& scene, const Viewport& viewport);
  // The same from the scene's canvas objects, found by the world's draw list (see CollectDrawItems).
  void Prepare(const std::vector<SceneObject*>& canvasObjects, Vec2 screenSize, const Viewport& viewport);
  // True when the prepared UI hides the whole field under an opaque, unturned flat image (a splash): nothing
  // below it needs drawing this frame.
  bool CoversField() const { return covered_; }
  // Draws what Prepare collected, from the topmost covering image up when there is one.
  void Draw();
  // Asks the sprite cache for every drawing the prepared UI shows, drawing nothing: while the cache collects,
  // that names them for painting together with the world's.
  void CollectDrawings();
  size_t LastItemCount() const { return items_.size(); }

  // What a control's state does to the pieces drawn for it.
  struct StateLook {
    float brightness = 1;
    float grey = 0;  // 0 colour, 1 fully grey
    float alpha = 1;
    float dropPixels = 0;  // canvas units the piece moves down
  };

 private:
  void DrawImage(const UiDrawItem& item, const Image& image, const StateLook& look, Vec2 offset);
  // A drawing that stretches across, wider than painted: its two ends as painted, its middle stretched between.
  void DrawStretched(const UiDrawItem& item, const SpriteTexture& sprite, Color tint, Vec2 offset);
  void DrawLabel(const UiDrawItem& item, const TextLabel& label, const StateLook& look, Vec2 offset, bool caret);
  // A textured (or, with no texture, flat) quad over a local rectangle of an element.
  void Quad(const UiDrawItem& item, const Rect& local, SDL_Texture* texture, Color colour, Vec2 offset,
            const SDL_FRect& uv = {0, 0, 1, 1});
  void Clip(const UiDrawItem& item);
  // Notes the topmost item that hides the whole viewport, if any.
  void FindCover(const Viewport& viewport);
  // Whether the item is a flat opaque image over the whole viewport.
  bool CoversViewport(const UiDrawItem& item) const;

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& text_;
  std::vector<UiDrawItem> items_;
  Viewport viewport_;
  size_t firstShown_ = 0;  // items below it are hidden by a covering image
  bool covered_ = false;
};

}  // namespace gf
