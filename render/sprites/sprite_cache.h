#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/draw/atlas_pages.h"
#include "render/sdl_handles.h"
#include "render/sprites/sprite_catalog.h"

namespace gf {

// A painted drawing in a texture: a region uv (normalised) of an atlas page, or a whole texture of its own. The
// region covers the sprite's box widened by `margin` on every side.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next BeginFrame at least
  SDL_FRect uv{0, 0, 1, 1};
  int width = 0;  // pixels of the region
  int height = 0;
  float aspect = 1;
  float margin = 0;
  bool paintsColour = false;
  FaceAnchor face;
  // Its recipe stretches across: a box wider than aspect shows it with its middle stretched.
  bool stretchesAcross = false;
};

// Paints each procedural drawing once per size class (and per colour for drawings painted in the renderer's
// colour) and keeps it, so a frame only copies pictures. Drawings up to kAtlasLimit pixels share a few atlas
// pages, so the world draws in very few batches; larger ones and those sized to fit (the interface's) get a
// texture each. Textures
// not used for a while are dropped once there are many, and the atlas starts over when it has grown too large.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);

  // The drawing for a box pixelHeight pixels tall on screen; null (logged once) for an unknown name.
  const SpriteTexture* Get(std::string_view name, float pixelHeight, Color colour = {});
  // The same for a box shown pixelWidth × pixelHeight: drawings sized to fit are painted at that size (in steps
  // of a few pixels) so their corners stay round; others as for Get. The returned aspect is the box's.
  const SpriteTexture* GetSized(std::string_view name, float pixelWidth, float pixelHeight, Color colour = {});
  // The body drawing with a still face painted on (see ComposeWithFace): eyes and mouth are drawing names, the
  // mouth may be empty. Null (logged once) when one of the names is unknown.
  const SpriteTexture* GetWithFace(std::string_view body, std::string_view eyes, bool mirrorRightEye,
                                   std::string_view mouth, float pixelHeight, Color colour = {});
  // Marks the start of a frame for the least-recently-used bookkeeping.
  void BeginFrame();
  // From here on a missing drawing is not painted but noted, and a stand-in with its proportions (and no
  // texture) is returned; PaintCollected then paints all the noted ones at once on several threads. A frame
  // that meets many new drawings (the first) draws a silent pass to collect them, then the real one.
  void BeginCollecting();
  // Returns how many drawings were painted.
  size_t PaintCollected();

  size_t TextureCount() const { return entries_.size(); }
  size_t TextureBytes() const { return ownedBytes_ + atlas_.PageCount() * atlas_.PageBytes(); }
  size_t AtlasPageCount() const { return atlas_.PageCount(); }

  // A page is wide and half as tall: the world's drawings fill a fraction of it, and the driver keeps every
  // texel of it in memory.
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kAtlasHeight = 1024;
  static constexpr int kAtlasLimit = 640;
  static constexpr int kGutter = 2;  // texels of repeated edge around each region, so filtering stays inside
  static constexpr size_t kMaxPages = 3;
  // The painted height for a box of pixelHeight pixels: a power of two from 16 to 512.
  static int SizeClass(float pixelHeight);

 private:
  struct Entry {
    sdl::Texture owner;  // empty for a region of an atlas page
    SpriteTexture sprite;
    uint64_t lastUsedFrame = 0;
  };
  const std::optional<SpriteRecipe>& RecipeOf(std::string_view name);
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
  };
  struct Pending {
    std::string key;
    const SpriteRecipe* recipe;
    int height;
    float aspect;
    Color colour;
  };
  static Pixels Render(const SpriteRecipe& recipe, int boxHeight, float aspect, Color colour);
  std::optional<Entry> Upload(const SpriteRecipe& recipe, float aspect, const Pixels& painted);
  std::optional<Entry> Paint(const SpriteRecipe& recipe, int height, float aspect, Color colour);
  const SpriteTexture* Find(const SpriteRecipe& recipe, int height, float aspect, Color colour);
  // Drops the textures of their own not used for more than staleFrames frames.
  void DropStale(uint64_t staleFrames);

  SDL_Renderer* renderer_;
  std::map<std::string, std::optional<SpriteRecipe>, std::less<>> recipes_;
  std::unordered_map<std::string, Entry> entries_;
  AtlasPages atlas_;
  bool collecting_ = false;
  std::vector<Pending> pending_;
  std::set<std::string> pendingKeys_;
  SpriteTexture standIn_;
  std::string key_;  // reused between lookups
  std::string composedName_;
  size_t ownedBytes_ = 0;  // of the drawings in textures of their own
  uint64_t frame_ = 0;
};

}  // namespace gf
