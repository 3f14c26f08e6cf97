#pragma once

#include <string_view>
#include <vector>

#include "render/draw/draw_list.h"
#include "render/draw/quad_batch.h"
#include "render/draw/view.h"
#include "render/text/text_cache.h"

namespace gf {

// Draws a text label that stands in the world (the floating earnings over a struck shape) at its object's
// position, turned and scaled with it. Its fontSize and outlineWidth are world units. The glyphs are rendered at
// the label's unscaled size and the quad is scaled, so a text that grows or shrinks in a tween keeps one texture;
// the label's alpha is applied when drawing, so a fade does too.
class WorldTextDrawer {
 public:
  WorldTextDrawer(QuadBatch& batch, TextCache& text) : batch_(batch), text_(text) {}

  void Draw(const DrawItem& item, const ScreenMapping& mapping);

  // Labels smaller than this on screen are not drawn: they could not be read.
  static constexpr int kSmallestPixels = 5;

 private:
  QuadBatch& batch_;
  TextCache& text_;
  std::vector<std::string_view> lines_;       // of the label being drawn
  std::vector<const TextTexture*> textures_;  // one per line, null for an empty one
};

}  // namespace gf
