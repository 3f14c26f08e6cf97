/*
 * Draws the UI as a flat list of items in painting order, each an image, a label or both. Prepare
 * fills items_ and lets FindCover choose firstShown_, the topmost item that hides everything
 * before it; CollectDrawings and Draw both start there, so Prepare has to run first in each frame.
 * For each visible item Draw sets the clip, works out the look its control's state gives it, and
 * passes both to DrawImage and DrawLabel. These compute rectangles in the element's local units,
 * and Quad alone turns them into screen vertices.
 */
#include "render/ui/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "render/draw/draw_utils.h"

namespace gf {
namespace {

constexpr float kPressedDrop = 4;  // canvas units: 2 pixels on a phone-sized screen

// Finds the control an object belongs to by walking up from the object itself; *own tells whether
// the control sits on that very object. It is left untouched when there is none, so the caller
// initialises it.
const Selectable* ControlOf(const SceneObject& object, bool* own) {
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    // A canvas further up ends the search before its own control is looked at, so a nested canvas
    // does not take the state of controls outside it. A canvas on the starting object does not
    // stop the walk.
    if (at->GetComponent<Canvas>() && at != &object) break;
    // A control that is switched off as a component is passed over and the search continues with
    // its ancestors. This differs from the Disabled state, which is found and greys the pieces.
    if (const auto* control = at->GetComponent<Selectable>(); control && control->Enabled()) {
      *own = at == &object;
      return control;
    }
  }
  return nullptr;
}

UiDrawer::StateLook LookOf(const SceneObject& object) {
  UiDrawer::StateLook look;
  bool own = false;
  const Selectable* control = ControlOf(object, &own);
  if (!control) return look;
  switch (control->State()) {
    case SelectionState::Pressed:
      // All pieces of a pressed control move down together, but only the one on the control's own
      // object darkens, so a label on a button follows it and keeps its colour.
      look.dropPixels = kPressedDrop;
      if (own) look.brightness = 0.8f;
      break;
    case SelectionState::Highlighted:
      if (own) look.brightness = 1.06f;
      break;
    case SelectionState::Disabled:
      look.grey = 0.8f;
      look.brightness = 0.78f;
      look.alpha = 0.85f;
      break;
    case SelectionState::Normal:
      break;
  }
  return look;
}

// Greys first, then scales brightness, then multiplies the three opacities. Pure red on a disabled
// control has a luma of 0.3; grey 0.8 gives (0.44, 0.24, 0.24), and brightness 0.78 gives about
// (0.34, 0.19, 0.19).
Color Apply(Color colour, const UiDrawer::StateLook& look, float groupAlpha) {
  const float luma = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
  Color result = Lerp(colour, Color{luma, luma, luma, colour.a}, look.grey);
  // A brightness above 1, as for a highlighted control, could push a channel past full, hence the
  // cap.
  result.r = std::min(1.f, result.r * look.brightness);
  result.g = std::min(1.f, result.g * look.brightness);
  result.b = std::min(1.f, result.b * look.brightness);
  result.a = colour.a * look.alpha * groupAlpha;
  return result;
}

// The lines of a text, split at line breaks.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the caller's text, which must outlive them. The result has at least one
  // entry: empty text gives one empty line, and "a\n\nb" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    // After a trailing break start equals the text's length, which substr accepts, so the text
    // ends with an empty line and a caret can stand on it.
    start = end + 1;
  }
  return lines;
}

// Where alignment puts a block within a rectangle, along one axis: 0 start, 0.5 middle, 1 end.
Vec2 AlignmentWeights(TextAlignment alignment) {
  // Relies on the enum counting 0 to 8 in rows of three, left to right from the upper row. Index 5
  // gives across[2] and down[1]: the right end at middle height. Reordering the enum would
  // misplace labels.
  const int index = static_cast<int>(alignment);
  const float across[3] = {0, 0.5f, 1};
  const float down[3] = {1, 0.5f, 0};  // upper rows sit at the top, y up
  return {across[index % 3], down[index / 3]};
}

// Whether the label shows the text of a field being edited (on the field's object or a child of it).
bool ShowsEditedText(const SceneObject& object, const TextLabel& label) {
  for (const SceneObject* at : std::initializer_list<const SceneObject*>{&object, object.Parent()}) {
    const TextField* field = at ? at->GetComponent<TextField>() : nullptr;
    // The field must name this very label, so other labels near the same field get no caret.
    if (field && field->IsFocused() && field->textComponent.Get() == &label) return true;
  }
  return false;
}

}  // namespace

void UiDrawer::Clip(const UiDrawItem& item) {
  SDL_Rect clip{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  if (item.clip) {
    // Item clips are relative to the viewport's corner while SDL wants target pixels, so the
    // corner is added. Intersecting with the viewport keeps a mask that reaches past it from
    // letting anything draw outside.
    const SDL_Rect mask{viewport_.x + static_cast<int>(std::floor(item.clip->x)),
                        viewport_.y + static_cast<int>(std::floor(item.clip->y)),
                        static_cast<int>(std::ceil(item.clip->width)), static_cast<int>(std::ceil(item.clip->height))};
    if (!SDL_IntersectRect(&clip, &mask, &clip)) clip = {0, 0, 0, 0};
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

void UiDrawer::Quad(const UiDrawItem& item, const Rect& local, SDL_Texture* texture, Color colour, Vec2 offset,
                    const SDL_FRect& region) {
  const auto corners = item.placement.toScreen.Corners(local);
  const Vec2 origin{static_cast<float>(viewport_.x), static_cast<float>(viewport_.y)};
  const SDL_Color c = ToSdlColor(colour);
  // Corners run counter-clockwise from the local minimum, which is the bottom of the picture (y up).
  const float left = region.x, right = region.x + region.w, top = region.y, bottom = region.y + region.h;
  // Texture rows run downwards and local y upwards, so the two bottom corners take the region's
  // lower edge; swapping them would turn pictures upside down.
  const SDL_FPoint uv[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = corners[i] + origin + offset;
    vertices[i] = SDL_Vertex{{at.x, at.y}, c, uv[i]};
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) {
    // The whole tint and opacity travel in the vertex colours, so the texture's own modulation is
    // set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    // Without a texture SDL blends by the renderer's draw mode, which starts as none: a panel's translucent dim
    // would hide the field behind it instead of darkening it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void UiDrawer::DrawImage(const UiDrawItem& item, const Image& image, const StateLook& look, Vec2 offset) {
  const Color colour = Apply(image.color, look, item.alpha);
  if (colour.a <= 0) return;
  const Rect& rect = item.placement.rect;
  if (image.sprite.empty()) {
    Quad(item, rect, nullptr, colour, offset);
    return;
  }
  const float scale = item.placement.scaleFactor;
  // The size is in screen pixels, and the colour is the image's own, without the control's state.
  // CollectDrawings asks with the same arguments, so both name the same drawing; keep them alike.
  const SpriteTexture* sprite = sprites_.GetSized(image.sprite, rect.width * scale, rect.height * scale, image.color);
  if (!sprite) return;
  // A drawing that already carries its colour gets a white tint, or the colour would be multiplied
  // in twice. Opacity still has to come from here.
  const Color tint = sprite->paintsColour ? Color{1, 1, 1, colour.a} : colour;
  if (sprite->stretchesAcross && rect.width > rect.height * sprite->aspect) {
    DrawStretched(item, *sprite, tint, offset);
    return;
  }
  // The texture also covers the drawing's margin around the rectangle.
  const float unitX = rect.width / sprite->aspect;
  const Rect painted{rect.x - sprite->margin * unitX, rect.y - sprite->margin * rect.height,
                     rect.width + 2 * sprite->margin * unitX, rect.height * (1 + 2 * sprite->margin)};
  Quad(item, painted, sprite->texture, tint, offset, sprite->uv);
}

void UiDrawer::DrawStretched(const UiDrawItem& item, const SpriteTexture& sprite, Color tint, Vec2 offset) {
  // The drawing is sprite.aspect box heights wide plus its margin on both sides; its two ends, half a height
  // each and the margin, keep their shape, and the box height between them is stretched over the rest.
  const Rect& rect = item.placement.rect;
  const float unit = rect.height, margin = sprite.margin * unit;
  const float total = sprite.aspect + 2 * sprite.margin;  // in box heights
  const float end = sprite.margin + 0.5f;                 // one end, in box heights
  // Column edges in local units, matched one to one by the texture fractions in us. With aspect 2,
  // margin 0.1 and a box of 300 by 100 at x 0, xs is -10, 50, 250, 310 and us is 0, 0.27, 0.73, 1:
  // the ends stay 60 wide and the middle grows from 100 to 200.
  const float xs[4] = {rect.x - margin, rect.x + unit / 2, rect.x + rect.width - unit / 2,
                       rect.x + rect.width + margin};
  const float us[4] = {0, end / total, 1 - end / total, 1};
  const float bottom = rect.y - margin, height = rect.height + 2 * margin;
  for (int part = 0; part < 3; ++part) {
    // The fractions are scaled into sprite.uv, because the drawing may fill only part of its
    // texture.
    const SDL_FRect region{sprite.uv.x + sprite.uv.w * us[part], sprite.uv.y, sprite.uv.w * (us[part + 1] - us[part]),
                           sprite.uv.h};
    Quad(item, {xs[part], bottom, xs[part + 1] - xs[part], height}, sprite.texture, tint, offset, region);
  }
}

void UiDrawer::DrawLabel(const UiDrawItem& item, const TextLabel& label, const StateLook& look, Vec2 offset,
                         bool caret) {
  // An empty field being edited passes this test, so its caret is still drawn.
  if (label.text.empty() && !caret) return;
  const Color colour = Apply(label.color, look, item.alpha);
  if (colour.a <= 0) return;
  const float scale = item.placement.scaleFactor;
  TextStyle style;
  style.pixelSize = std::max(4, static_cast<int>(std::lround(label.fontSize * scale)));
  style.bold = label.bold || label.font.find("Bold") != std::string::npos;
  style.colour = colour;
  if (label.outline) {
    style.outlinePixels = std::max(1, static_cast<int>(std::lround(label.outlineWidth * scale)));
    style.outlineColour = label.outlineColor;
  }
  // Two passes follow: the first fetches the textures and adds up the block's height, which must
  // be known before the second can place the top line.
  const std::vector<std::string_view> lines = Lines(label.text);
  std::vector<const TextTexture*> textures;
  float blockWidth = 0;
  float blockHeight = 0;
  for (std::string_view line : lines) {
    const TextTexture* texture = line.empty() ? nullptr : text_.Get(line, style);
    textures.push_back(texture);
    // An empty line has no texture to measure, so its height is taken as 1.17 times the pixel
    // size. The second pass repeats the same figure; if they differed, the lines would drift out
    // of the aligned block.
    const float lineHeight =
        texture ? static_cast<float>(texture->height) : static_cast<float>(style.pixelSize) * 1.17f;
    blockWidth = std::max(blockWidth, texture ? static_cast<float>(texture->width) : 0.f);
    blockHeight += lineHeight;
  }
  // Sizes in the element's local units (canvas units before its own scale).
  const Rect& rect = item.placement.rect;
  const Vec2 weights = AlignmentWeights(label.alignment);
  // The free height is shared out by the weight, then the block's own height leads up to its top.
  // With a rectangle 100 high at y 0, a block of 40 pixels at scale 2 is 20 units; weight 0.5
  // gives 40 + 20 = 60, so it fills 40 to 60.
  const float top = rect.y + (rect.height - blockHeight / scale) * weights.y + blockHeight / scale;
  float y = top;
  float lineEnd = rect.x + rect.width * weights.x;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextTexture* texture = textures[i];
    const float height =
        (texture ? static_cast<float>(texture->height) : static_cast<float>(style.pixelSize) * 1.17f) / scale;
    y -= height;
    const float width = texture ? static_cast<float>(texture->width) / scale : 0;
    const float x = rect.x + (rect.width - width) * weights.x;
    // Set before the skip below, so the caret also finds its place after a last line that is empty
    // or has no ink.
    lineEnd = x + width;
    if (!texture || texture->ink.w <= 0) continue;
    // The inked part of the line's box; local y runs up from the box's bottom.
    const SDL_Rect& ink = texture->ink;
    // Ink is measured from the texture's top, so the gap beneath it is what remains: height 30
    // with ink at 5 and 20 tall leaves 5 below.
    const Rect inked{x + static_cast<float>(ink.x) / scale,
                     y + static_cast<float>(texture->height - ink.y - ink.h) / scale, static_cast<float>(ink.w) / scale,
                     static_cast<float>(ink.h) / scale};
    SDL_SetTextureAlphaMod(texture->texture, 255);
    // The glyphs were requested in the final colour, so the quad adds opacity alone.
    Quad(item, inked, texture->texture, Color{1, 1, 1, colour.a}, offset, texture->uv);
  }
  if (!caret) return;
  // A bar after the last line, as tall as most of a line and two pixels wide at least.
  const float lineHeight = static_cast<float>(style.pixelSize) * 1.17f / scale;
  // Font size 24 at scale 0.5 gives 4 units, which is 2 pixels, since 8 percent of the size would
  // be only 1.92 units.
  const float barWidth = std::max(2.f / scale, label.fontSize * 0.08f);
  Quad(item, {lineEnd + barWidth, y + lineHeight * 0.12f, barWidth, lineHeight * 0.76f}, nullptr, colour, offset);
}

// Answers true only when nothing behind the item can show through; each doubtful case counts as
// not covering, which costs some drawing but never loses a piece. It reads viewport_, so FindCover
// sets that first.
bool UiDrawer::CoversViewport(const UiDrawItem& item) const {
  if (item.alpha < 1 || item.clip) return false;
  const Image* image = item.object->GetComponent<Image>();
  if (!image || !image->Enabled() || !image->sprite.empty() || image->color.a < 1) return false;
  // The bounds of a turned rectangle are larger than the rectangle, so they could span the
  // viewport while its corners show what lies behind.
  if (item.placement.ScreenRotation() != 0) return false;
  const StateLook look = LookOf(*item.object);
  // A pressed control's image moves down and would uncover a strip at the top.
  if (look.alpha < 1 || look.dropPixels != 0) return false;
  const Rect bounds = item.placement.ScreenBounds();
  return bounds.x <= 0 && bounds.y <= 0 && bounds.x + bounds.width >= static_cast<float>(viewport_.width) &&
         bounds.y + bounds.height >= static_cast<float>(viewport_.height);
}

void UiDrawer::Prepare(const Scene& scene, const Viewport& viewport) {
  // The items refer to scene objects, which must stay alive until Draw has run.
  BuildUiDrawList(scene, items_);
  FindCover(viewport);
}

void UiDrawer::Prepare(const std::vector<SceneObject*>& canvasObjects, Vec2 screenSize, const Viewport& viewport) {
  BuildUiDrawList(canvasObjects, screenSize, items_);
  FindCover(viewport);
}

void UiDrawer::FindCover(const Viewport& viewport) {
  viewport_ = viewport;
  firstShown_ = 0;
  covered_ = false;
  // Searches from the end, because later items are painted over earlier ones. With covers at 3 and
  // 7, 7 is found and items 0 to 6 are skipped; the cover itself is still drawn.
  for (size_t i = items_.size(); i-- > 0;) {
    if (!CoversViewport(items_[i])) continue;
    firstShown_ = i;
    covered_ = true;
    break;
  }
}

void UiDrawer::CollectDrawings() {
  for (size_t i = firstShown_; i < items_.size(); ++i) {
    const UiDrawItem& item = items_[i];
    const Image* image = item.object->GetComponent<Image>();
    if (!image || !image->Enabled() || image->sprite.empty() || item.alpha <= 0) continue;
    const Rect& rect = item.placement.rect;
    const float scale = item.placement.scaleFactor;
    sprites_.GetSized(image->sprite, rect.width * scale, rect.height * scale, image->color);
  }
}

void UiDrawer::Draw() {
  for (size_t i = firstShown_; i < items_.size(); ++i) {
    const UiDrawItem& item = items_[i];
    const SceneObject& object = *item.object;
    const Image* image = object.GetComponent<Image>();
    const TextLabel* label = object.GetComponent<TextLabel>();
    const bool drawsImage = image && image->Enabled();
    const bool drawsLabel = label && label->Enabled();
    if (!drawsImage && !drawsLabel) continue;
    if (item.alpha <= 0) continue;
    Clip(item);
    const StateLook look = LookOf(object);
    // Screen y grows downwards, so a positive offset lowers the piece: 4 canvas units at scale 0.5
    // are 2 pixels.
    const Vec2 offset{0, look.dropPixels * item.placement.scaleFactor};
    // The image goes first so that a label on the same object lies on top of it.
    if (drawsImage) DrawImage(item, *image, look, offset);
    if (drawsLabel) DrawLabel(item, *label, look, offset, ShowsEditedText(object, *label));
  }
  // The clip is renderer state and would otherwise cut off whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace gf
