/*
 * Turns sprite names into painted textures and hands out the same texture until it goes stale. Get
 * and GetSized look up the recipe, start the key in the shared key_ and pass a height and aspect
 * to Find, which completes the key and calls Paint on a miss. BeginFrame advances the counter that
 * Find stamps on entries, so ages are counted in calls to it. A returned pointer stays valid until
 * DropStale erases its entry.
 */
#include "render/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "render/pixel_canvas.h"

namespace gf {
namespace {
constexpr size_t kKeepTextures = 400;   // below this many nothing is dropped
constexpr uint64_t kStaleFrames = 180;  // unused this long, a texture may go

// Rounds each channel to 8 bits, so 0.5 becomes 128 and nearly equal colours share one key.
uint32_t Packed(Color colour) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// Doubles from 16 until the box fits: 100 gives 128, and anything above 512 stays at 512.
int SpriteCache::SizeClass(float pixelHeight) {
  int size = 16;
  while (size < 512 && static_cast<float>(size) < pixelHeight) size *= 2;
  return size;
}

const std::optional<SpriteRecipe>& SpriteCache::RecipeOf(std::string_view name) {
  auto it = recipes_.find(name);
  if (it != recipes_.end()) return it->second;
  std::optional<SpriteRecipe> recipe = FindSpriteRecipe(name);
  if (!recipe) log::Error("Unknown sprite '{}'", name);
  // An unknown name is stored as an empty recipe, which is why its error is logged only once. Map
  // nodes stay put, so the returned reference survives later insertions.
  return recipes_.emplace(std::string(name), std::move(recipe)).first->second;
}

const SpriteTexture* SpriteCache::Get(std::string_view name, float pixelHeight, Color colour) {
  const std::optional<SpriteRecipe>& recipe = RecipeOf(name);
  if (!recipe) return nullptr;
  key_.assign(name);
  return Find(*recipe, SizeClass(pixelHeight), recipe->aspect, colour);
}

const SpriteTexture* SpriteCache::GetSized(std::string_view name, float pixelWidth, float pixelHeight, Color colour) {
  const std::optional<SpriteRecipe>& recipe = RecipeOf(name);
  if (!recipe) return nullptr;
  if (!recipe->sizedToFit) return Get(name, pixelHeight, colour);
  // Rounds to the nearest multiple of 4, so a box that changes by a pixel or two often reuses its
  // texture.
  auto step = [](float pixels) { return std::clamp(static_cast<int>(std::lround(pixels / 4)) * 4, 8, 2048); };
  const int width = step(pixelWidth);
  const int height = step(pixelHeight);
  key_.assign(name);
  // The width joins the key because it varies independently of the height here. A 201 by 99 box of
  // ui.panel ends as ui.panel@200#100, with aspect 2.
  key_ += fmt::format("@{}", width);
  return Find(*recipe, height, static_cast<float>(width) / static_cast<float>(height), colour);
}

const SpriteTexture* SpriteCache::Find(const SpriteRecipe& recipe, int height, float aspect, Color colour) {
  key_ += fmt::format("#{}", height);
  if (recipe.paintsColour) key_ += fmt::format("#{:06x}", Packed(colour));
  auto it = entries_.find(key_);
  if (it == entries_.end()) {
    std::optional<Entry> painted = Paint(recipe, height, aspect, colour);
    // A failed paint stores nothing, so the next request tries again.
    if (!painted) return nullptr;
    bytes_ += static_cast<size_t>(painted->sprite.width) * painted->sprite.height * 4;
    it = entries_.emplace(key_, std::move(*painted)).first;
  }
  it->second.lastUsedFrame = frame_;
  return &it->second.sprite;
}

std::optional<SpriteCache::Entry> SpriteCache::Paint(const SpriteRecipe& recipe, int boxHeight, float aspect,
                                                     Color colour) {
  const float totalHeight = 1 + 2 * recipe.margin;
  const float totalWidth = aspect + 2 * recipe.margin;
  const int height = std::max(2, static_cast<int>(std::lround(static_cast<float>(boxHeight) * totalHeight)));
  // The width follows from the rounded height to keep pixels nearly square. A box height of 128
  // with margin 0.06 and aspect 1 gives 143.36, so 143 by 143.
  const int width = std::max(2, static_cast<int>(std::lround(static_cast<float>(height) * totalWidth / totalHeight)));
  PixelCanvas canvas(width, height, {-totalWidth / 2, -totalHeight / 2}, {totalWidth / 2, totalHeight / 2});
  recipe.paint(canvas, colour);
  const std::vector<uint8_t> pixels = canvas.ToRgba8();

  sdl::Texture texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    log::Error("Cannot create a sprite texture: {}", SDL_GetError());
    return std::nullopt;
  }
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);

  Entry entry;
  // The raw pointer has to be read before the next line moves the owner away.
  entry.sprite = {texture.get(), width, height, aspect, recipe.margin, recipe.paintsColour, recipe.face};
  entry.owner = std::move(texture);
  return entry;
}

void SpriteCache::BeginFrame() {
  ++frame_;
  if (entries_.size() > kKeepTextures) DropStale();
}

void SpriteCache::DropStale() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used 180 frames ago stays, one at 181 goes.
    if (frame_ - it->second.lastUsedFrame > kStaleFrames) {
      bytes_ -= static_cast<size_t>(it->second.sprite.width) * it->second.sprite.height * 4;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gf
