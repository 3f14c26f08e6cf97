#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/sdl_handles.h"
#include "render/sprite_catalog.h"

namespace gf {

// A painted drawing in a texture. The texture covers the sprite's box widened by `margin` on every side.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache
  int width = 0;
  int height = 0;
  float aspect = 1;
  float margin = 0;
  bool paintsColour = false;
  FaceAnchor face;
};

// Paints each procedural drawing once per size class (and per colour for drawings painted in the renderer's
// colour) and keeps the texture, so a frame only copies textures. Textures not used for a while are dropped
// once there are many.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);

  // The drawing for a box pixelHeight pixels tall on screen; null (logged once) for an unknown name.
  const SpriteTexture* Get(std::string_view name, float pixelHeight, Color colour = {});
  // The same for a box shown pixelWidth × pixelHeight: drawings sized to fit are painted at that size (in steps
  // of a few pixels) so their corners stay round; others as for Get. The returned aspect is the box's.
  const SpriteTexture* GetSized(std::string_view name, float pixelWidth, float pixelHeight, Color colour = {});
  // Marks the start of a frame for the least-recently-used bookkeeping.
  void BeginFrame();

  size_t TextureCount() const { return entries_.size(); }
  size_t TextureBytes() const { return bytes_; }
  // The painted height for a box of pixelHeight pixels: a power of two from 16 to 512.
  static int SizeClass(float pixelHeight);

 private:
  struct Entry {
    sdl::Texture owner;
    SpriteTexture sprite;
    uint64_t lastUsedFrame = 0;
  };
  const std::optional<SpriteRecipe>& RecipeOf(std::string_view name);
  std::optional<Entry> Paint(const SpriteRecipe& recipe, int height, float aspect, Color colour);
  const SpriteTexture* Find(const SpriteRecipe& recipe, int height, float aspect, Color colour);
  void DropStale();

  SDL_Renderer* renderer_;
  std::map<std::string, std::optional<SpriteRecipe>, std::less<>> recipes_;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;  // reused between lookups
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace gf
